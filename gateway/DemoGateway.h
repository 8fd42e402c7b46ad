#pragma once

#include "GatewayOptions.h"
#include "wire/amf/AmfValue.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>

#include <memory>

class Catalogue;
class GatewayMethods;
class HttpEndpoint;
class HttpExchange;
struct HttpRequest;

/// The demo gateway on 127.0.0.1: answers AMF remoting calls on /amfphp/gateway.php as a
/// standard PHP gateway does, serves the pictures and ad pages its catalogue names, and injects
/// the faults its options ask for.
class DemoGateway : public QObject
{
    Q_OBJECT

public:
    static inline const QString GatewayPath = QStringLiteral("/amfphp/gateway.php");

    explicit DemoGateway(GatewayOptions options, QObject *parent = nullptr);
    ~DemoGateway() override;

    /// Listens and builds the catalogue for the address in use; false when the port is taken.
    bool start();
    /// The web host, e.g. http://127.0.0.1:8765 (valid once started).
    QUrl baseUrl() const { return m_baseUrl; }

Q_SIGNALS:
    /// One remote call as received: "Service.method" and its arguments as a JSON array.
    void callReceived(const QString &line);
    /// With --log-pictures, one picture request: "GET", its path and the status answered.
    void pictureServed(const QString &line);

private:
    /// An HTTP answer decided on arrival and sent after the latency.
    struct Response
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        bool drop = false;
        /// More header lines, each ending with CRLF.
        QByteArray headers = {};
    };

    void handle(HttpExchange exchange);
    Response answerGateway(const QByteArray &body);
    Response answerGet(const HttpRequest &request);
    /// What the gateway does with one call: a reply packet, or one of the injected faults
    /// that spoil the whole HTTP answer.
    struct CallAnswer
    {
        enum class Kind
        {
            Packet,
            Drop,
            Garbage
        };
        Kind kind = Kind::Packet;
        QByteArray packet;
    };
    CallAnswer answerCall(const QString &responseUri, const QString &messageId,
                          const QString &service, const QString &method,
                          const QList<AmfValue> &arguments);

    GatewayOptions m_options;
    std::unique_ptr<HttpEndpoint> m_endpoint;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<GatewayMethods> m_methods;
    QUrl m_baseUrl;
    QString m_clientId;
    int m_callCount = 0;
    QHash<QString, QByteArray> m_pictures;
};
