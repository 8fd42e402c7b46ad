#include "services/analytics/MeasurementClient.h"

#include "device/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

// Debug output is off unless enabled with QT_LOGGING_RULES="velora.analytics.debug=true".
// Nothing logged here may contain the request URL: its query carries the API secret.
Q_LOGGING_CATEGORY(lcAnalytics, "velora.analytics", QtInfoMsg)

namespace {
constexpr int FirstRetryDelayMs = 5'000;
constexpr int LastRetryDelayMs = 5 * 60'000;
// A stalled connection must not hold the queue for ever.
constexpr int TransferTimeoutMs = 30'000;

// Worth sending again later: no answer at all, a server fault, or "come back later".
bool isTransient(int httpStatus)
{
    return httpStatus == 0 || httpStatus >= 500 || httpStatus == 408 || httpStatus == 429;
}
} // namespace

MeasurementClient::MeasurementClient(QNetworkAccessManager *network, SettingsStore &settings,
                                     Config config, QObject *parent)
    : QObject(parent), m_network(network), m_config(std::move(config)),
      m_clientId(settings.value(ClientIdKey).toString()), m_retryDelayMs(FirstRetryDelayMs)
{
    if (m_clientId.isEmpty()) {
        m_clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings.setValue(ClientIdKey, m_clientId);
    }
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this, &MeasurementClient::flush);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MeasurementClient::flush);
}

void MeasurementClient::send(const QString &name, const QJsonObject &params)
{
    if (m_config.endpoint.isEmpty() || m_config.measurementId.isEmpty())
        return;
    if (m_queue.size() == MaxQueuedEvents)
        m_queue.removeFirst();
    m_queue.append({name, params});
    // While waiting to retry, new events join the queue without cutting the back-off short.
    if (!m_retryTimer.isActive())
        m_flushTimer.start();
}

void MeasurementClient::flush()
{
    if (!m_inFlight.isEmpty() || m_queue.isEmpty())
        return;
    m_retryTimer.stop();

    const qsizetype count = std::min(m_queue.size(), MaxEventsPerRequest);
    m_inFlight = m_queue.first(count);
    m_queue.remove(0, count);

    QJsonArray events;
    for (const Event &event : std::as_const(m_inFlight))
        events.append(QJsonObject{{u"name"_s, event.name}, {u"params"_s, event.params}});
    const QJsonObject body{{u"client_id"_s, m_clientId}, {u"events"_s, events}};

    QNetworkRequest request(collectUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply *reply =
        m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void MeasurementClient::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isTransient(status)) {
        // Back to the front of the queue, still in order; the bound holds for them too.
        m_queue = m_inFlight + m_queue;
        m_inFlight.clear();
        if (m_queue.size() > MaxQueuedEvents)
            m_queue.remove(0, m_queue.size() - MaxQueuedEvents);
        scheduleRetry(status);
        return;
    }
    if (status / 100 != 2) {
        // Refused as such: sending the same batch again would block the queue for good.
        qCDebug(lcAnalytics) << "batch of" << m_inFlight.size() << "events refused, HTTP status"
                             << status;
    }
    m_inFlight.clear();
    m_retryDelayMs = FirstRetryDelayMs;
    if (!m_queue.isEmpty())
        m_flushTimer.start();
}

void MeasurementClient::scheduleRetry(int httpStatus)
{
    qCDebug(lcAnalytics) << "batch not delivered, HTTP status" << httpStatus << "- retry in"
                         << m_retryDelayMs << "ms with" << m_queue.size() << "events queued";
    m_retryTimer.start(m_retryDelayMs);
    m_retryDelayMs = std::min(m_retryDelayMs * 2, LastRetryDelayMs);
}

QUrl MeasurementClient::collectUrl() const
{
    QUrl url = m_config.endpoint;
    QUrlQuery query(url);
    // Encoded by hand so that '+', '&' or '=' in an identifier reach the server unchanged.
    const auto encoded = [](const QString &value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    query.addQueryItem(u"measurement_id"_s, encoded(m_config.measurementId));
    query.addQueryItem(u"api_secret"_s, encoded(m_config.apiSecret));
    url.setQuery(query);
    return url;
}
