/*
 * Connects the ad screen's buttons to the services behind them. `onRegister` fills the view, sets
 * its favourite state and connects its signals; from then on each tap runs one handler. The share
 * panel and the picture preview follow one pattern: build the item, remember it in a guarded
 * pointer that blocks a second one, open an overlay, and let the overlay's `closed` signal both
 * dispose of the item and reset the mediator's state.
 */
#include "ui/views/mediators/AnnonceDetailsMediator.h"

#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/AddressOpener.h"
#include "core/platform/Clipboard.h"
#include "core/services/AnnoncePictureSource.h"
#include "core/services/AppSettings.h"
#include "core/services/MaSelectionService.h"
#include "core/services/RecentlyViewedService.h"
#include "core/services/VeloraTracker.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/RecentlyViewedView.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/ImageFullInteractivePreview.h"
#include "ui/views/components/Messages.h"
#include "ui/views/components/SocialSharer.h"
#include "ui/views/components/Toaster.h"

#include <QGuiApplication>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

AnnonceDetailsMediator::AnnonceDetailsMediator(AnnonceDetailsView *view,
                                               const Dependencies &dependencies)
    : m_view(view), m_deps(dependencies), m_annonce(view->annonce())
{
}

void AnnonceDetailsMediator::onRegister()
{
    // The handlers use `m_annonce` without checking it. Returning before any connection is made
    // keeps them from running when the view has no ad.
    if (!m_annonce)
        return;
    m_deps.tracker.trackPageView(CATEGORY);
    if (!m_view->isFilled())
        m_view->fill(AnnoncePictureSource::ofAnnonce(m_deps.pictures, *m_annonce));
    // The store decides, not the ad's own flags, since the ad may have been added or removed
    // elsewhere.
    m_view->setFavori(m_deps.maSelection.checkIfExistSelectionById(m_annonce->id));
    // A snapshot opened again stays as it was seen, and says when that was.
    if (!m_annonce->isVuRecemment)
        m_deps.recents.record(*m_annonce, QDateTime::currentDateTime());
    else if (const std::optional<QDateTime> seen = m_deps.recents.viewedAt(m_annonce->id))
        m_view->setSnapshotLine(RecentlyViewedView::visitLine(*seen) +
                                u" : ses informations ont pu changer depuis."_s);

    connect(m_view, &AnnonceDetailsView::addToFavorisClicked, this,
            &AnnonceDetailsMediator::addToFavoris);
    connect(m_view, &AnnonceDetailsView::removeToFavorisClicked, this,
            &AnnonceDetailsMediator::askToRemove);
    connect(m_view, &AnnonceDetailsView::appelerClicked, this, &AnnonceDetailsMediator::call);
    connect(m_view, &AnnonceDetailsView::mailClicked, this,
            [this] { openMailForm(ViewNames::SendMailView); });
    connect(m_view, &AnnonceDetailsView::mailShareClicked, this,
            [this] { openMailForm(ViewNames::SendMailToFriendView); });
    connect(m_view, &AnnonceDetailsView::facebookClicked, this,
            [this] { share(Network::Facebook); });
    connect(m_view, &AnnonceDetailsView::twitterClicked, this, [this] { share(Network::Twitter); });
    connect(m_view, &AnnonceDetailsView::googleplusClicked, this,
            [this] { share(Network::GooglePlus); });
    connect(m_view, &AnnonceDetailsView::copyLinkClicked, this, &AnnonceDetailsMediator::copyLink);
    connect(m_view, &AnnonceDetailsView::annonceImgClicked, this, [this] { openPreview(false); });
    if (ScrollingAnnonceImages *gallery = m_view->scrollingImages()) {
        connect(gallery, &ScrollingAnnonceImages::selectedIndexChanged, this, [this, gallery] {
            // A negative index means no picture is selected, so taking the selection back does not
            // open a preview.
            if (gallery->selectedIndex() >= 0)
                openPreview(true);
        });
    }

    // Back from the background, the call button has the keyboard focus.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    focusCallButton();
            });
}

void AnnonceDetailsMediator::track(const QString &action)
{
    m_deps.tracker.trackEvent(CATEGORY, action, VeloraTracker::ANNONCE_ID, m_annonce->id);
}

void AnnonceDetailsMediator::addToFavoris()
{
    if (m_view->isFavori())
        return;
    // Tracked before the store is tried, so the event counts taps, including those whose write
    // fails.
    track(u"ajouter-favoris"_s);
    // A favourite that did not reach the file is never reported as stored.
    if (!m_deps.maSelection.addNewSelection(*m_annonce)) {
        m_deps.toaster.show(Messages::ANNONCE_NON_AJOUTEE);
        return;
    }
    m_view->setFavori(true);
    m_deps.toaster.show(Messages::ANNONCE_AJOUTEE);
}

void AnnonceDetailsMediator::askToRemove()
{
    if (!m_view->isFavori())
        return;
    // The answer arrives later, possibly after this mediator is gone; the guarded pointer is then
    // null and the answer is dropped.
    const QPointer<AnnonceDetailsMediator> self(this);
    m_deps.alerts.ask(
        m_deps.navigator, Messages::SUPPRIMER_DE_LA_SELECTION, {},
        SkinnableAlert::YES | SkinnableAlert::NO, m_view,
        [self](quint32 detail) {
            if (self)
                self->removed(detail);
        },
        Messages::OUI_NON);
}

void AnnonceDetailsMediator::removed(quint32 detail)
{
    // Any answer but Yes leaves the favourite in place, and nothing is tracked.
    if (detail != SkinnableAlert::YES)
        return;
    track(u"suuprimer-favoris"_s);
    // When the removal fails, the view keeps showing the ad as a favourite, in step with the
    // store.
    if (!m_deps.maSelection.removeSelection(*m_annonce)) {
        m_deps.toaster.show(Messages::ANNONCE_NON_RETIREE);
        return;
    }
    m_view->setFavori(false);
    m_deps.toaster.show(Messages::ANNONCE_SUPPRIMEE);
    // Opened from the favourites, which no longer list it.
    if (m_annonce->isFavoris)
        m_deps.navigator.goBack();
}

void AnnonceDetailsMediator::call()
{
    track(u"appeler-annonceur"_s);
    // One number for every ad: the service's own.
    m_deps.addressOpener.open(QUrl(u"tel:"_s + m_deps.settings.callNumber));
}

void AnnonceDetailsMediator::openMailForm(const QString &viewName)
{
    ScreenData data;
    data.annonce = m_annonce;
    m_deps.navigator.gotoView(viewName, data);
}

// Builds the query by hand from already encoded values. With a link of "a&b=c", the GooglePlus
// query becomes "url=a%26b%3Dc": one key, whatever the link contains.
QUrl AnnonceDetailsMediator::shareAddress(Network network, const AppSettings &settings,
                                          const Annonce &annonce)
{
    QUrl address;
    QList<std::pair<QString, QString>> pairs;
    switch (network) {
    case Network::Facebook:
        address = settings.facebookShare;
        pairs = {{u"u"_s, annonce.link}, {u"t"_s, u"velora"_s}};
        break;
    case Network::Twitter: {
        address = settings.twitterShare;
        pairs = {{u"original_referer"_s, settings.webHost.toString() + u"?mobileapp"_s},
                 {u"source"_s, u"mobileapp"_s},
                 {u"text"_s, u"velora"_s},
                 {u"url"_s, annonce.link}};
        break;
    }
    case Network::GooglePlus:
        address = settings.googlePlusShare;
        pairs = {{u"url"_s, annonce.link}};
        break;
    }
    QString query;
    for (const auto &[key, value] : pairs) {
        // Puts the separator between pairs only, never before the first.
        if (!query.isEmpty())
            query += u'&';
        query += key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // Replaces the whole query, so one already present in the configured address is not kept. The
    // values are encoded by now, and strict mode takes the text without trying to repair it.
    address.setQuery(query, QUrl::StrictMode);
    return address;
}

void AnnonceDetailsMediator::share(Network network)
{
    // Indexed by the enum's value, so the order must follow `Network`: Facebook 0, Twitter 1,
    // GooglePlus 2.
    static const QString actions[] = {u"partager-facebook"_s, u"partager-twitter"_s,
                                      u"partager-googlePlus"_s};
    track(actions[int(network)]);
    // A tap while a panel is open is tracked but opens no second one.
    if (m_sharer)
        return;
    const QUrl address = shareAddress(network, m_deps.settings, *m_annonce);
    SocialSharer *sharer = m_view->makeSharePanel(m_deps.webViews, address);
    if (!sharer) {
        // No web view here: the page opens in the system browser, and the screen holds nothing.
        m_deps.addressOpener.open(address);
        return;
    }
    m_sharer = sharer;
    Overlay *overlay = m_deps.navigator.openOverlay(this);
    // The panel goes with its overlay, also when this mediator goes first.
    connect(overlay, &Overlay::closed, sharer, [sharer] {
        // Closing takes the web view down at once. The panel itself is deleted later because it is
        // the receiver of the signal being handled.
        sharer->close();
        sharer->deleteLater();
    });
    // Connected after the panel's own cleanup, so it runs second, with the panel already detached.
    connect(overlay, &Overlay::closed, this, &AnnonceDetailsMediator::sharePanelClosed);
}

void AnnonceDetailsMediator::copyLink()
{
    // The request can do nothing while the view hides its copy link.
    if (!m_view->copyLinkVisible())
        return;
    track(u"copier-lien"_s);
    m_deps.clipboard.setText(m_annonce->link);
    m_deps.toaster.show(Messages::LIEN_COPIE);
}

void AnnonceDetailsMediator::sharePanelClosed(Overlay::ClosedBy by)
{
    // The panel is still alive here, awaiting its deferred deletion. Clearing the pointer now lets
    // the next share open without waiting for that.
    m_sharer.clear();
    // Focus returns to the call button only after back navigation; other ways of closing leave it
    // alone.
    if (by == Overlay::ClosedBy::Back)
        focusCallButton();
}

void AnnonceDetailsMediator::openPreview(bool fromGallery)
{
    if (m_preview)
        return;
    ScrollingAnnonceImages *gallery = m_view->scrollingImages();
    // A gallery preview needs the gallery's list and index, read further down.
    if (fromGallery && !gallery)
        return;
    // An ad with no picture to show has nothing to preview: the tap fell on an empty area.
    if (!fromGallery && m_view->annonceImgSource().isEmpty())
        return;
    track(u"zoom-image"_s);
    ImageFullInteractivePreview *preview = m_view->makePreview();
    if (!preview) {
        // Without a preview there is no overlay to close, so `previewClosed` will not run and the
        // selection has to be cleared here. Left selected, the same picture could be tapped again
        // without a change of index to report.
        if (gallery)
            gallery->clearSelection();
        return;
    }
    m_preview = preview;
    // From the gallery, the preview receives the whole list and starts at the chosen picture;
    // otherwise it receives the single main image.
    if (fromGallery)
        preview->refresh(gallery->annoncesList(), gallery->selectedIndex());
    else
        preview->setImgSource(m_view->annonceImgSource());
    Overlay *overlay = m_deps.navigator.openOverlay(this);
    // The preview's own close request goes through the overlay, so it ends in the same cleanup as
    // back navigation.
    connect(preview, &ImageFullInteractivePreview::fermer, overlay, &Overlay::close);
    // The preview goes with its overlay, also when this mediator goes first.
    connect(overlay, &Overlay::closed, preview, [preview] {
        preview->setParentItem(nullptr);
        preview->deleteLater();
    });
    connect(overlay, &Overlay::closed, this, &AnnonceDetailsMediator::previewClosed);
}

void AnnonceDetailsMediator::previewClosed(Overlay::ClosedBy by)
{
    // Cleared at once, as for the share panel, so that a new preview can open before the old one
    // is deleted.
    m_preview.clear();
    // On a screen change the view is being left, so it is not asked to take the focus.
    if (by != Overlay::ClosedBy::ScreenChange)
        Q_EMIT m_view->focusRequested(u"mail"_s);
    // Makes the next tap on the same picture a change of index again, which is what opens the
    // preview.
    if (ScrollingAnnonceImages *gallery = m_view->scrollingImages())
        gallery->clearSelection();
}

void AnnonceDetailsMediator::focusCallButton()
{
    // Asking for focus on a hidden button would leave the keyboard with no visible target.
    if (m_view->appelerVisible())
        Q_EMIT m_view->focusRequested(u"appeler"_s);
}
