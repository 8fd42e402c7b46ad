#pragma once

#include "core/services/AnalyticsClient.h"
#include "core/services/analytics/AnalyticsSession.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class Clock;
class QNetworkAccessManager;
class QNetworkReply;
class SettingsStore;

/// Our own small client of the GA4 Measurement Protocol. Events are queued and posted in JSON
/// batches shortly after, never while the caller waits; while the collect endpoint cannot be
/// reached they stay in a bounded queue (oldest dropped first) and are retried with back-off.
/// The queue is kept in a file, so events made offline still leave after a restart.
///
/// Each event carries the time it happened ("timestamp_micros"), its session ("session_id")
/// and engagement ("engagement_time_msec"), fixed when it is queued; an event older than the
/// service takes (MaxEventAgeMs) is dropped instead of sent.
class MeasurementClient : public QObject, public AnalyticsClient
{
    Q_OBJECT
public:
    struct Config
    {
        QUrl endpoint;         ///< the collect address; empty disables sending
        QString measurementId; ///< empty disables sending
        QString apiSecret;     ///< sent in the query only: never printed, logged or shown
        /// Where the events waiting to be sent are kept between runs; empty keeps them in
        /// memory only. It holds the events alone, never an identifier or the secret.
        QString queueFile;
    };

    static constexpr qsizetype MaxQueuedEvents = 500;
    static constexpr qsizetype MaxEventsPerRequest = 25;   // the protocol's limit
    static constexpr qint64 MaxEventAgeMs = 72 * 3600'000; // the protocol's limit
    static constexpr QLatin1StringView ClientIdKey{"analytics/clientId"};

    /// Reads the client id from @p settings, generating and storing one on the first run.
    /// A stalled send fails after the transfer timeout of @p network, as any other request.
    MeasurementClient(QNetworkAccessManager *network, SettingsStore &settings, const Clock &clock,
                      Config config, QObject *parent = nullptr);
    /// Keeps what still waits for the next run.
    ~MeasurementClient() override;

    /// Queues one event, stamped with the time, session and engagement of now; it leaves with
    /// the next batch.
    void send(const QString &name, const QJsonObject &params) override;

    QString clientId() const { return m_clientId; }
    /// Events held for sending, the batch on its way included.
    qsizetype pendingEvents() const { return m_queue.size() + m_inFlight.size(); }
    bool isWaitingToRetry() const { return m_retryTimer.isActive(); }

public slots:
    /// Posts the next batch unless one is on its way; the retry timer's handler too.
    void flush();

private:
    struct Event
    {
        QString name;
        QJsonObject params;
        qint64 timestampMicros;
    };

    void onFinished(QNetworkReply *reply);
    static QJsonArray toJson(const QList<Event> &events);
    void loadQueue();
    /// Writes what waits, the batch on its way included: it is not delivered until answered.
    void saveQueue();
    void scheduleRetry(int httpStatus);
    /// Removes the events too old for the service.
    void dropStaleEvents();
    QUrl collectUrl() const;

    QNetworkAccessManager *m_network;
    const Clock &m_clock;
    Config m_config;
    AnalyticsSession m_session;
    QString m_clientId;
    QList<Event> m_queue;
    QList<Event> m_inFlight;
    QTimer m_flushTimer;
    QTimer m_retryTimer;
    QTimer m_saveTimer;
    int m_retryDelayMs;
};
