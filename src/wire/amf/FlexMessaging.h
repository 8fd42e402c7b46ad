#pragma once

#include "wire/amf/AmfPacket.h"

/// The Flex messaging layer carried by remoting packets: one RemotingMessage per call,
/// answered by an AcknowledgeMessage (the result) or an ErrorMessage (a fault).
namespace Flex {

inline const QString RemotingMessageClass =
    QStringLiteral("flex.messaging.messages.RemotingMessage");
inline const QString AcknowledgeMessageClass =
    QStringLiteral("flex.messaging.messages.AcknowledgeMessage");
inline const QString ErrorMessageClass = QStringLiteral("flex.messaging.messages.ErrorMessage");

/// One call: what a client puts in its RemotingMessage.
struct Request
{
    QString destination = QStringLiteral("amfphp2");
    QString source;
    QString operation;
    QList<AmfValue> arguments;
    QString messageId; // a UUID, upper case, no braces
    AmfValue clientId = AmfValue::null();
    QString endpoint = QStringLiteral("my-amf");
    QString dsId = QStringLiteral("nil");
    double timestamp = 0; // milliseconds since the epoch
    qint32 timeToLive = 0;
};

/// A new random message id in the form Flex uses.
QString newMessageId();

AmfValue remotingMessage(const Request &request);
/// The whole HTTP body of a call: AMF0 version 3, target "null", response "/<responseIndex>".
QByteArray encodeRequest(const Request &request, int responseIndex);

/// A call as a gateway reads it from a request body.
struct IncomingCall
{
    QString responseUri; // "/1"; the reply targets responseUri + "/onResult" or "/onStatus"
    Request request;
};
/// The RemotingMessage calls of a request packet; a packet with none is an error.
std::optional<QList<IncomingCall>> decodeRequest(QByteArrayView bytes, QString *error = nullptr,
                                                 AmfLimits limits = {});
/// The same, from a packet already decoded.
std::optional<QList<IncomingCall>> callsOf(const AmfPacket &packet, QString *error = nullptr);

/// What a reply carries for one call.
struct Reply
{
    bool isFault = false;
    AmfValue result;    // the AcknowledgeMessage body, or a plain AMF0 result
    AmfValue faultCode; // a string or a number, as the gateway sent it
    QString faultString;
    QString faultDetail;
    QString correlationId;

    /// The fault code as text: "42" for the number 42, a text code as it is.
    QString faultCodeText() const;
};

/// The reply to the call sent with `responseUri` ("/1"). A packet with no answer to it, or
/// bytes that do not decode, are errors; a fault reply is a successful decode with isFault.
std::optional<Reply> decodeReply(QByteArrayView bytes, const QString &responseUri,
                                 QString *error = nullptr, AmfLimits limits = {});

/// Fields a gateway fills in its answers.
struct ReplyContext
{
    QString responseUri;   // of the call answered
    QString correlationId; // the call's messageId
    QString clientId;      // handed to the client (DSId)
    QString messageId;     // of the answer; a fresh one when empty
    double timestamp = 0;
};

/// An answer as a standard gateway sends it: version 0, empty response, 0x11 + the message.
QByteArray encodeResult(const ReplyContext &context, const AmfValue &result);
/// A fault as a standard gateway sends it: an AMF0 typed ErrorMessage on "<uri>/onStatus".
QByteArray encodeFault(const ReplyContext &context, const AmfValue &faultCode,
                       const QString &faultString, const QString &faultDetail = {});

} // namespace Flex
