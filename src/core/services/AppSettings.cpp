/*
 * Reads the application's settings from the store into a plain AppSettings value, giving a
 * fallback with each text and address. Addresses take the same path as texts and are then parsed.
 * The result is a snapshot: later changes in the store do not reach it.
 */
#include "core/services/AppSettings.h"

#include "core/platform/SettingsStore.h"
#include "wire/remoting/RemotingObject.h"

using namespace Qt::StringLiterals;

namespace {

QString text(const SettingsStore &store, const QString &key, const QString &fallback)
{
    return store.value(key, fallback).toString();
}

QUrl url(const SettingsStore &store, const QString &key, const QString &fallback)
{
    // Text that cannot be parsed gives an invalid QUrl, not the fallback.
    return QUrl(text(store, key, fallback));
}

} // namespace

AppSettings AppSettings::load(const SettingsStore &store)
{
    AppSettings s;
    s.webHost = url(store, u"service/webHost"_s, u"http://127.0.0.1:8765"_s);
    // Text that is no number converts to 0. Zero and negative values are ignored, so the default
    // declared in AppSettings stays: "2500" is taken, "abc" and "-1" are not.
    const int timeoutMs = store.value(u"service/timeoutMs"_s).toInt();
    if (timeoutMs > 0)
        s.timeoutMs = timeoutMs;
    s.callNumber = text(store, u"service/callNumber"_s, u"+212522000000"_s);
    s.facebookShare = url(store, u"share/facebook"_s, u"https://www.facebook.com/sharer.php"_s);
    s.twitterShare = url(store, u"share/twitter"_s, u"https://twitter.com/intent/tweet"_s);
    s.googlePlusShare = url(store, u"share/googlePlus"_s, u"https://plus.google.com/share"_s);
    s.makerSite = url(store, u"maker/site"_s, u"https://velora.example/"_s);
    s.makerContact = text(store, u"maker/contact"_s, u"contact@velora.example"_s);
    s.makerFacebook = url(store, u"maker/facebook"_s, u"https://www.facebook.com/velora.example"_s);
    s.makerTwitter = url(store, u"maker/twitter"_s, u"https://twitter.com/velora_example"_s);
    s.makerGooglePlus =
        url(store, u"maker/googlePlus"_s, u"https://plus.google.com/+VeloraExample"_s);
    s.analyticsEndpoint =
        url(store, u"analytics/endpoint"_s, u"https://www.google-analytics.com/mp/collect"_s);
    s.analyticsMeasurementId = text(store, u"analytics/measurementId"_s, {});
    s.analyticsApiSecret = text(store, u"analytics/apiSecret"_s, {});
    s.goodDealEventLabel =
        text(store, u"analytics/goodDealLabel"_s, u"https://velora.example/annonce.html"_s);
    return s;
}

QUrl AppSettings::gatewayUrl() const
{
    // Worked out from webHost at each call, so it follows a webHost that is changed after loading.
    return RemotingObject::gatewayEndpoint(webHost);
}
