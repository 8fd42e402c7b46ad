#include "core/services/analytics/MeasurementClient.h"

#include "core/platform/Clock.h"
#include "core/platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

// Warnings (events lost) by default; QT_LOGGING_RULES="velora.analytics.info=true" adds the
// retries and drops. Nothing logged here may contain the request URL: its query carries the
// API secret.
Q_LOGGING_CATEGORY(lcAnalytics, "velora.analytics", QtWarningMsg)

namespace {
constexpr int FirstRetryDelayMs = 5'000;
constexpr int LastRetryDelayMs = 5 * 60'000;
// Far above what MaxQueuedEvents of our own events take: a larger file is not ours.
constexpr qint64 MaxQueueFileBytes = 4 * 1024 * 1024;

// Worth sending again later: no answer at all, a server fault, or "come back later".
bool isTransient(int httpStatus)
{
    return httpStatus == 0 || httpStatus >= 500 || httpStatus == 408 || httpStatus == 429;
}
} // namespace

MeasurementClient::MeasurementClient(QNetworkAccessManager *network, SettingsStore &settings,
                                     const Clock &clock, Config config, QObject *parent)
    : QObject(parent), m_network(network), m_clock(clock), m_config(std::move(config)),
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
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, &MeasurementClient::saveQueue);
    if (m_config.endpoint.isEmpty() || m_config.measurementId.isEmpty())
        return;
    loadQueue();
    if (!m_queue.isEmpty())
        m_flushTimer.start();
}

MeasurementClient::~MeasurementClient()
{
    if (m_saveTimer.isActive())
        saveQueue();
}

void MeasurementClient::send(const QString &name, const QJsonObject &params)
{
    if (m_config.endpoint.isEmpty() || m_config.measurementId.isEmpty())
        return;
    if (m_queue.size() == MaxQueuedEvents)
        m_queue.removeFirst();
    const qint64 now = m_clock.nowMicros();
    const AnalyticsSession::Stamp stamp = m_session.stamp(now);
    QJsonObject stamped = params;
    stamped.insert(u"session_id"_s, stamp.sessionId);
    stamped.insert(u"engagement_time_msec"_s, stamp.engagementTimeMs);
    m_queue.append({name, stamped, now});
    // Written once the caller is done, so that a burst of events costs one write.
    m_saveTimer.start();
    // While waiting to retry, new events join the queue without cutting the back-off short.
    if (!m_retryTimer.isActive())
        m_flushTimer.start();
}

void MeasurementClient::flush()
{
    if (!m_inFlight.isEmpty())
        return;
    dropStaleEvents();
    if (m_queue.isEmpty())
        return;
    m_retryTimer.stop();

    const qsizetype count = std::min(m_queue.size(), MaxEventsPerRequest);
    m_inFlight = m_queue.first(count);
    m_queue.remove(0, count);

    const QJsonObject body{{u"client_id"_s, m_clientId}, {u"events"_s, toJson(m_inFlight)}};

    QNetworkRequest request(collectUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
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
        saveQueue();
        scheduleRetry(status);
        return;
    }
    if (status / 100 != 2) {
        // Refused as such: sending the same batch again would block the queue for good.
        qCWarning(lcAnalytics) << "batch of" << m_inFlight.size() << "events refused, HTTP status"
                               << status;
    }
    m_inFlight.clear();
    saveQueue();
    m_retryDelayMs = FirstRetryDelayMs;
    if (!m_queue.isEmpty())
        m_flushTimer.start();
}

void MeasurementClient::scheduleRetry(int httpStatus)
{
    qCInfo(lcAnalytics) << "batch not delivered, HTTP status" << httpStatus << "- retry in"
                        << m_retryDelayMs << "ms with" << m_queue.size() << "events queued";
    m_retryTimer.start(m_retryDelayMs);
    m_retryDelayMs = std::min(m_retryDelayMs * 2, LastRetryDelayMs);
}

void MeasurementClient::dropStaleEvents()
{
    const qint64 oldestKept = m_clock.nowMicros() - MaxEventAgeMs * 1000;
    const qsizetype dropped = m_queue.removeIf(
        [oldestKept](const Event &event) { return event.timestampMicros < oldestKept; });
    if (dropped == 0)
        return;
    qCInfo(lcAnalytics) << dropped << "events older than" << MaxEventAgeMs / 3600'000
                        << "hours dropped";
    m_saveTimer.start();
}

QJsonArray MeasurementClient::toJson(const QList<Event> &events)
{
    QJsonArray array;
    for (const Event &event : events) {
        // Whole microseconds stay exact in a JSON number until the year 2255.
        array.append(QJsonObject{{u"name"_s, event.name},
                                 {u"params"_s, event.params},
                                 {u"timestamp_micros"_s, event.timestampMicros}});
    }
    return array;
}

void MeasurementClient::loadQueue()
{
    if (m_config.queueFile.isEmpty())
        return;
    QFile file(m_config.queueFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxQueueFileBytes)
        return;
    const QJsonArray events = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &value : events) {
        const QJsonObject event = value.toObject();
        const QString name = event.value("name"_L1).toString();
        // An event without its time could not be dated, and not be told too old either.
        const QJsonValue timestamp = event.value("timestamp_micros"_L1);
        if (!name.isEmpty() && timestamp.isDouble())
            m_queue.append(
                {name, event.value("params"_L1).toObject(), qint64(timestamp.toDouble())});
    }
    if (m_queue.size() > MaxQueuedEvents)
        m_queue.remove(0, m_queue.size() - MaxQueuedEvents);
}

void MeasurementClient::saveQueue()
{
    m_saveTimer.stop();
    if (m_config.queueFile.isEmpty())
        return;
    if (m_inFlight.isEmpty() && m_queue.isEmpty()) {
        QFile::remove(m_config.queueFile);
        return;
    }
    QDir().mkpath(QFileInfo(m_config.queueFile).absolutePath());
    // Whole or not at all: a file cut short by a stop would lose every event in it.
    QSaveFile file(m_config.queueFile);
    const QByteArray bytes =
        QJsonDocument(toJson(m_inFlight + m_queue)).toJson(QJsonDocument::Compact);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(lcAnalytics) << "queue not saved:" << file.errorString();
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
