#pragma once

#include "wire/amf/AmfValue.h"
#include "wire/remoting/VoMapping.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

/// One remoting object of the gateway: calls a service's methods by name with positional
/// arguments, as Flex RemotingMessages posted over HTTP, and reports each answer as a result
/// or a fault. Any transport error, HTTP status other than 200, undecodable or truncated body,
/// or server fault is a fault, and each is logged as a warning of "velora.gateway" with its
/// call, code and text (QT_LOGGING_RULES="velora.gateway.debug=true" adds every call sent).
///
/// Owned through a shared pointer (see create()); a call in flight keeps its object alive, so
/// the answer arrives even when every other owner has let go.
class RemotingObject : public QObject, public std::enable_shared_from_this<RemotingObject>
{
    Q_OBJECT

public:
    static inline const QString DefaultDestination = QStringLiteral("amfphp2");
    /// Fault codes of failures on our side; server faults carry the server's code.
    static inline const QString TransportFault = QStringLiteral("Client.Error.MessageSend");
    static inline const QString ReplyFault = QStringLiteral("Client.Error.DeliveryInDoubt");
    /// Replies larger than this are refused (and their download stopped).
    static constexpr qint64 MaxReplyBytes = 32 * 1024 * 1024;

    /// The gateway of a service's web host: its path + "/amfphp/gateway.php".
    static QUrl gatewayEndpoint(const QUrl &webHost);

    static std::shared_ptr<RemotingObject> create(QNetworkAccessManager *network, QUrl endpoint,
                                                  QString source);
    ~RemotingObject() override;

    void call(const QString &method, const QList<AmfValue> &arguments);
    /// Arguments converted by VoMapping::fromVariant (records included).
    void call(const QString &method, const QVariantList &arguments);
    /// A call of a method that answers a page of ads: its answer is annonces(), the page read
    /// straight from the reply into records (AnnoncePageReader::decode), or fault().
    void callForAnnonces(const QString &method, const QList<AmfValue> &arguments);
    /// Calls sent and not yet answered.
    int pendingCalls() const { return m_pending; }

Q_SIGNALS:
    void result(const AmfValue &value);
    /// Nothing when the answer is not a list.
    void annonces(const std::optional<VoMapping::AnnoncePage> &page);
    void fault(const QString &code, const QString &text);

private:
    RemotingObject(QNetworkAccessManager *network, QUrl endpoint, QString source);
    static constexpr int MaxRedirects = 5;

    /// How the answer of a call is read and reported.
    enum class Answer : quint8
    {
        Value,    // result()
        Annonces, // annonces()
    };
    /// One call on its way.
    struct Call
    {
        QString method;
        int responseIndex;
        Answer answer;
    };
    void send(const QString &method, const QList<AmfValue> &arguments, Answer answer);
    void post(const QUrl &url, const QByteArray &bytes, const Call &call, int redirectsLeft);
    /// A null reply means there was no network access to send with.
    void finish(QNetworkReply *reply, const QByteArray &body, const Call &call);
    /// Reads the body of an HTTP answer and reports what it says.
    void report(const QByteArray &body, const Call &call);
    /// What went wrong on the way, in words, for a reply that brought no answer.
    QString transportError(const QNetworkReply &reply) const;
    void reportFault(const Call &call, const QString &code, const QString &text);

    QPointer<QNetworkAccessManager> m_network;
    QUrl m_endpoint;
    QString m_source;
    int m_nextResponse = 1;
    int m_pending = 0;
};
