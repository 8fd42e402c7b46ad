#pragma once

#include <QString>
#include <QUrl>

class SettingsStore;

/// The settings whose values the app supplies: compiled defaults, overridden by the
/// settings file, overridden by the command line.
struct AppSettings
{
    /// The service's web host: the gateway is "/amfphp/gateway.php" on it.
    QUrl webHost;
    /// How long a gateway call or a picture download may go without any progress before it
    /// fails: a stalled connection must not keep a screen loading for ever.
    int timeoutMs = 30'000;
    QString callNumber;
    QUrl facebookShare;
    QUrl twitterShare;
    QUrl googlePlusShare;
    QUrl makerSite;
    QString makerContact;
    QUrl makerFacebook;
    QUrl makerTwitter;
    QUrl makerGooglePlus;
    QUrl analyticsEndpoint;
    QString analyticsMeasurementId;
    /// Never printed or logged.
    QString analyticsApiSecret;
    /// The fixed label of the good-deal selection event: the address of one ad page.
    QString goodDealEventLabel;

    static AppSettings load(const SettingsStore &store);
    QUrl gatewayUrl() const;
};
