/*
 * Adds to the shared mail flow a city list and the fields of the contact form. Registration fills
 * the list from the search model when it is already there, or else loads it and waits for the
 * completion signal. On a tap the base runs the checks through firstFailure(), then has sendForm()
 * gather the fields and the ad into one mail and return its call number.
 */
#include "ui/views/mediators/SendMailViewMediator.h"

#include "core/controllers/signals/Signals.h"
#include "core/models/AnnonceSearchModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/services/AnnonceSearchService.h"
#include "core/services/SendMailService.h"
#include "ui/views/SendMailView.h"
#include "ui/views/components/Messages.h"

SendMailViewMediator::SendMailViewMediator(SendMailView *view, const Dependencies &dependencies,
                                           SendMailService &service,
                                           AnnonceSearchModel &annonceSearch,
                                           AnnonceSearchService &annonceSearchService)
    : MailFormMediator(view, dependencies, service, dependencies.appSignals.sendMailCompleteSignal,
                       Messages::TITRE_CONTACT_ANNONCEUR),
      m_view(view), m_service(service), m_annonceSearch(annonceSearch),
      m_annonceSearchService(annonceSearchService)
{
}

void SendMailViewMediator::onRegister()
{
    // The base makes the connections for the send button and the two answers; without this call
    // the form would never send.
    MailFormMediator::onRegister();
    if (MobileComboBox *villeCB = m_view->villeCB())
        villeCB->openListsOn(m_deps.navigator, this);

    // Cities loaded earlier in the model are reused, with no new request.
    if (const auto &villes = m_annonceSearch.villeResult()) {
        m_view->refreshVilles(*villes);
        return;
    }
    // A failed city list leaves the choices empty: the form is sent with no city.
    m_deps.appSignals.annonceSearchVilleCompleteSignal.listenOnce(this, [this] {
        m_view->refreshVilles(m_annonceSearch.villeResult().value_or(QList<Ville>{}));
    });
    // Loading starts after the listener is in place, so that even an immediate answer is heard.
    m_annonceSearchService.loadVille();
}

// The telephone is optional but, once typed, needs 10 characters: an empty one passes, "061234567"
// with 9 fails, and "06 12 34 56" passes with 11 because spaces count.
QString SendMailViewMediator::check(const QString &fullname, const QString &email,
                                    const QString &tel, const QString &message)
{
    if (!hasAtLeast3(fullname))
        return Messages::NOM_REQUIS;
    if (!isEmailAddress(email))
        return Messages::EMAIL_REQUIS;
    // Which characters they are does not matter.
    if (!tel.isEmpty() && tel.size() < 10)
        return Messages::TELEPHONE_REQUIS;
    if (!hasAtLeast3(message))
        return Messages::MESSAGE_REQUIS;
    return {};
}

QString SendMailViewMediator::firstFailure() const
{
    return check(m_view->fullname(), m_view->email(), m_view->tel(), m_view->message());
}

int SendMailViewMediator::sendForm()
{
    const AnnoncePtr &annonce = m_view->screenData().annonce;
    MailToAnnonceur mail;
    mail.name = m_view->fullname();
    mail.email = m_view->email();
    // The city is not among the checks, so a form with none chosen still gets here and leaves the
    // field at its default.
    if (const std::optional<Ville> ville = m_view->ville())
        mail.ville = ville->name;
    mail.telephone = m_view->tel();
    mail.message = m_view->message();
    mail.subscribe = m_view->subscribe();
    if (annonce) {
        mail.link = annonce->link;
        mail.title = annonce->title;
        mail.prix = annonce->prix;
        mail.annonceId = annonce->id;
    }
    return m_service.send(mail);
}
