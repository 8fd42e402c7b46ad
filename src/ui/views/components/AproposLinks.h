#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AddressOpener;
class QJSEngine;
class QQmlEngine;
struct AppSettings;

/// The about screen's links: the service's web site and the maker's web site, contact
/// address and social pages, all from the settings. A tap hands the address to the
/// platform at once (the browser, or the mail composer for the contact address); the app
/// stays where it is. Only web addresses are opened, and the contact address is always a
/// mail link to that one address, whatever a settings file holds.
class AproposLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString serviceSite READ serviceSite CONSTANT)
    Q_PROPERTY(QString makerSite READ makerSite CONSTANT)
    Q_PROPERTY(QString makerContact READ makerContact CONSTANT)

public:
    enum Link
    {
        ServiceSite,
        MakerMail,
        MakerSite,
        MakerFacebook,
        MakerTwitter,
        MakerGooglePlus
    };
    Q_ENUM(Link)

    AproposLinks(const AppSettings &settings, AddressOpener &opener, QObject *parent = nullptr);

    QString serviceSite() const { return m_addresses[ServiceSite].toDisplayString(); }
    QString makerSite() const { return m_addresses[MakerSite].toDisplayString(); }
    QString makerContact() const { return m_makerContact; }

    /// What `link` opens; empty when its setting is no web address.
    QUrl address(Link link) const { return m_addresses[link]; }
    Q_INVOKABLE void open(Link link);

    /// Makes this the instance that QML of `engine` gets.
    void provideTo(QQmlEngine &engine);
    static AproposLinks *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

private:
    AddressOpener &m_opener;
    QString m_makerContact;
    QUrl m_addresses[MakerGooglePlus + 1];
};
