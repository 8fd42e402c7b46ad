/*
 * Turns the configured addresses into URLs once, at construction, and opens them by index on
 * request. provideTo stores the object as a property of the engine, where create, the QML
 * singleton factory, looks it up, so it has to run before QML first uses the singleton.
 */
#include "ui/views/components/AproposLinks.h"

#include "core/platform/AddressOpener.h"
#include "core/services/AppSettings.h"
#include "core/utils/AnnonceUtils.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace {

constexpr char LinksProperty[] = "_velora_apropos_links";

QUrl webAddress(const QUrl &url)
{
    return AnnonceUtils::webAddress(url.toString());
}

QUrl mailLink(const QString &address)
{
    // Without this an empty setting would give a bare "mailto:", which is not an empty URL and
    // would pass the check in open.
    if (address.isEmpty())
        return {};
    QUrl mail;
    mail.setScheme(u"mailto"_s);
    // Decoded: a "?" or "&" in the setting is part of the address, never a header.
    mail.setPath(address, QUrl::DecodedMode);
    return mail;
}

} // namespace

AproposLinks::AproposLinks(const AppSettings &settings, AddressOpener &opener, QObject *parent)
    : QObject(parent), m_opener(opener), m_makerContact(settings.makerContact)
{
    m_addresses[ServiceSite] = webAddress(settings.webHost);
    m_addresses[MakerMail] = mailLink(settings.makerContact);
    m_addresses[MakerSite] = webAddress(settings.makerSite);
    m_addresses[MakerFacebook] = webAddress(settings.makerFacebook);
    m_addresses[MakerTwitter] = webAddress(settings.makerTwitter);
    m_addresses[MakerGooglePlus] = webAddress(settings.makerGooglePlus);
}

void AproposLinks::open(Link link)
{
    // An enum argument coming from QML can hold any integer, so the range is checked before
    // indexing.
    if (link < ServiceSite || link > MakerGooglePlus)
        return;
    if (const QUrl &url = m_addresses[link]; !url.isEmpty())
        m_opener.open(url);
}

void AproposLinks::provideTo(QQmlEngine &engine)
{
    // The engine would otherwise take ownership of the object create returns and delete it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    engine.setProperty(LinksProperty, QVariant::fromValue<QObject *>(this));
}

AproposLinks *AproposLinks::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // Gives null when provideTo has not been called on this engine.
    return qobject_cast<AproposLinks *>(qmlEngine->property(LinksProperty).value<QObject *>());
}
