#pragma once

#include "core/platform/SettingsStore.h"
#include "core/services/analytics/MeasurementClient.h"
#include "support/LoopbackPort.h"
#include "support/ManualClock.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

/// A Measurement Protocol collect endpoint on loopback that records the batches it accepts.
class CollectReceiver
{
public:
    using StatusCode = QHttpServerResponder::StatusCode;

    struct Hit
    {
        QUrlQuery query;
        QByteArray contentType;
        QJsonObject body;
    };

    CollectReceiver()
    {
        m_server.route(QStringLiteral("/mp/collect"), QHttpServerRequest::Method::Post,
                       [this](const QHttpServerRequest &request) {
                           ++attempts;
                           if (int(status) / 100 == 2) {
                               hits.append({request.query(), request.value("Content-Type"),
                                            QJsonDocument::fromJson(request.body()).object()});
                           }
                           return QHttpServerResponse(status);
                       });
    }

    bool listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port) == port; }

    /// A loopback port with nothing listening on it, for a receiver that is not running yet.
    static quint16 freePort() { return unusedLoopbackPort(); }
    static QUrl endpointAt(quint16 port)
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/mp/collect").arg(port));
    }

    /// Every accepted event, in the order of arrival.
    QList<QJsonObject> events() const
    {
        QList<QJsonObject> all;
        for (const Hit &hit : hits) {
            for (const QJsonValue &event : hit.body.value(QLatin1StringView("events")).toArray())
                all.append(event.toObject());
        }
        return all;
    }

    /// An event as the tracker made it: without the time, session and engagement that the
    /// client adds.
    static QJsonObject withoutStamps(QJsonObject event)
    {
        QJsonObject params = event.value(QLatin1StringView("params")).toObject();
        params.remove(QLatin1StringView("session_id"));
        params.remove(QLatin1StringView("engagement_time_msec"));
        event.insert(QLatin1StringView("params"), params);
        event.remove(QLatin1StringView("timestamp_micros"));
        return event;
    }

    /// Every accepted page view as its path, every event as its four values joined by
    /// blanks ("maSelection selection-annonce annonce_id 1042"), in the order of arrival.
    QStringList reports() const
    {
        QStringList lines;
        for (const QJsonObject &event : events()) {
            const QJsonObject params = event.value(QLatin1StringView("params")).toObject();
            if (event.value(QLatin1StringView("name")).toString() ==
                QLatin1StringView("page_view")) {
                lines.append(params.value(QLatin1StringView("page_location")).toString());
            } else {
                lines.append(params.value(QLatin1StringView("event_category")).toString() + u' ' +
                             params.value(QLatin1StringView("event_action")).toString() + u' ' +
                             params.value(QLatin1StringView("event_label")).toString() + u' ' +
                             QString::number(params.value(QLatin1StringView("value")).toDouble()));
            }
        }
        return lines;
    }

    StatusCode status = StatusCode::NoContent;
    int attempts = 0;
    QList<Hit> hits;

private:
    QHttpServer m_server;
};

/// A client posting to a collect receiver on a loopback port of its own; the receiver stays
/// down, as if offline, until start() is called. Its clock stands still until moved.
struct AnalyticsRig
{
    // Characters that would cut or change the query if they were not encoded.
    static inline const QString Secret = QStringLiteral("Xq7+s3cr/t&mid=y");
    static inline const QString MeasurementId = QStringLiteral("G-TEST42");

    bool start() { return receiver.listen(port); }
    /// The configuration of this rig's client, for another client of the same property.
    MeasurementClient::Config config(const QString &queueFile = {}) const
    {
        return {CollectReceiver::endpointAt(port), MeasurementId, Secret, queueFile};
    }

    CollectReceiver receiver;
    const quint16 port = CollectReceiver::freePort();
    QNetworkAccessManager network;
    MemorySettingsStore settings;
    ManualClock clock;
    MeasurementClient client{&network, settings, clock, config()};
};
