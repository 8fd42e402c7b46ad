/*
 * Turns Flex calls and their answers into AMF packets and back, for both ends of the exchange. On
 * the calling side remotingMessage() builds the typed object that encodeRequest() wraps in a
 * packet, and decodeReply() later finds the answer by that call's response URI. On the gateway
 * side decodeRequest() hands the decoded packet to callsOf(), and encodeResult() or encodeFault()
 * builds an answer that encodeReplyPacket() wraps. The functions keep no state between calls, so
 * the caller carries the response URI and the message id from a call to its answer.
 */
#include "wire/amf/FlexMessaging.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// AnnoncePageReader::readPacket() compares with a byte copy of this suffix, so a change here needs
// the same change there.
const QString ResultSuffix = u"/onResult"_s;
const QString StatusSuffix = u"/onStatus"_s;

/// A text member as a fault text: gateways send codes as strings or numbers.
QString asText(const AmfValue &value)
{
    switch (value.type()) {
    case AmfValue::Type::String:
        return value.toString();
    case AmfValue::Type::Integer:
        return QString::number(value.toInt());
    case AmfValue::Type::Double:
        return QString::number(value.toDouble());
    case AmfValue::Type::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    // Types not listed above, an object or an array for instance, give a null string, so such a
    // fault member reads as no text.
    default:
        return {};
    }
}

/// The first of `names` that the object carries (Flex and classic AMF0 faults differ).
const AmfValue &firstMember(const AmfValue &object, std::initializer_list<QStringView> names)
{
    // The order of the names is the order of preference: of an object with both "faultCode" and
    // "code" the first is taken, whatever its value.
    for (QStringView name : names) {
        if (object.contains(name))
            return object.value(name);
    }
    return object.value(u"");
}

AmfValue textOrNull(const QString &text)
{
    return text.isEmpty() ? AmfValue::null() : AmfValue::string(text);
}

// An answer expects no answer of its own, so its response field is empty. The message comes by
// value so that it can be moved into the packet.
QByteArray encodeReplyPacket(const QString &target, AmfValue message, AmfEncoding encoding)
{
    AmfPacket packet;
    packet.version = 0;
    packet.messages.append({target, QString(), std::move(message), encoding});
    return packet.encode();
}

} // namespace

QString Flex::Reply::faultCodeText() const
{
    return asText(faultCode);
}

QString Flex::newMessageId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Nothing is filled in for the caller: an empty messageId is sent as an empty string, so a new
// call sets it from newMessageId() first.
AmfValue Flex::remotingMessage(const Request &request)
{
    const AmfValue headers = AmfValue::anonymousObject({
        {u"DSEndpoint"_s, AmfValue::string(request.endpoint)},
        {u"DSId"_s, AmfValue::string(request.dsId)},
    });
    return AmfValue::typedObject(RemotingMessageClass,
                                 {
                                     {u"source"_s, AmfValue::string(request.source)},
                                     {u"operation"_s, AmfValue::string(request.operation)},
                                     {u"headers"_s, headers},
                                     {u"destination"_s, AmfValue::string(request.destination)},
                                     {u"messageId"_s, AmfValue::string(request.messageId)},
                                     {u"clientId"_s, request.clientId},
                                     {u"timeToLive"_s, AmfValue::integer(request.timeToLive)},
                                     {u"timestamp"_s, AmfValue::fromNumber(request.timestamp)},
                                     {u"body"_s, AmfValue::array(request.arguments)},
                                 });
}

// The response field ties the answer to this call: index 1 gives "/1", which decodeReply() must
// then get as its responseUri. The message goes as the one element of an array, the form callsOf()
// unwraps.
QByteArray Flex::encodeRequest(const Request &request, int responseIndex)
{
    AmfPacket packet;
    packet.version = 3;
    packet.messages.append({u"null"_s, u'/' + QString::number(responseIndex),
                            AmfValue::array({remotingMessage(request)}),
                            AmfEncoding::Amf3Arguments});
    return packet.encode();
}

std::optional<QList<Flex::IncomingCall>> Flex::decodeRequest(QByteArrayView bytes, QString *error,
                                                             AmfLimits limits)
{
    const std::optional<AmfPacket> packet = AmfPacket::decode(bytes, error, limits);
    if (!packet)
        return std::nullopt;
    return callsOf(*packet, error);
}

// Gives every call or none: one message that is no RemotingMessage makes the whole packet fail,
// and the calls already gathered are dropped. `error` may be null.
std::optional<QList<Flex::IncomingCall>> Flex::callsOf(const AmfPacket &packet, QString *error)
{
    QList<IncomingCall> calls;
    for (const AmfPacket::Message &m : packet.messages) {
        // A Flex call is an argument list holding the one message.
        const AmfValue &message = m.value.isArray() && m.value.elements().size() == 1
                                      ? m.value.elements().first()
                                      : m.value;
        if (!message.isObject() || message.className() != RemotingMessageClass) {
            if (error)
                *error = u"message \"%1\" is not a RemotingMessage"_s.arg(m.response);
            return std::nullopt;
        }
        IncomingCall call;
        call.responseUri = m.response;
        Request &r = call.request;
        r.destination = message.value(u"destination").toString();
        r.source = message.value(u"source").toString();
        r.operation = message.value(u"operation").toString();
        const AmfValue &body = message.value(u"body");
        // The arguments come as a plain array or inside an externalizable wrapper, whose external
        // data then holds the elements.
        r.arguments = body.isExternalizable() ? body.externalData().elements() : body.elements();
        r.messageId = message.value(u"messageId").toString();
        r.clientId = message.value(u"clientId");
        const AmfValue &headers = message.value(u"headers");
        r.endpoint = headers.value(u"DSEndpoint").toString();
        r.dsId = headers.value(u"DSId").toString();
        r.timestamp = message.value(u"timestamp").toDouble();
        r.timeToLive = message.value(u"timeToLive").toInt();
        calls.append(std::move(call));
    }
    // The list is empty here when the packet held no message, as a message either adds a call or
    // returns above.
    if (calls.isEmpty()) {
        if (error)
            *error = u"request holds no call"_s;
        return std::nullopt;
    }
    return calls;
}

std::optional<Flex::Reply> Flex::decodeReply(QByteArrayView bytes, const QString &responseUri,
                                             QString *error, AmfLimits limits)
{
    const std::optional<AmfPacket> packet = AmfPacket::decode(bytes, error, limits);
    if (!packet)
        return std::nullopt;
    // Answers to other calls are passed over. The first message whose target matches decides the
    // reply, and later ones are not looked at.
    for (const AmfPacket::Message &m : packet->messages) {
        const bool isResult = m.target == responseUri + ResultSuffix;
        if (!isResult && m.target != responseUri + StatusSuffix)
            continue;
        Reply reply;
        const AmfValue &v = m.value;
        reply.correlationId = v.value(u"correlationId").toString();
        if (isResult) {
            // An AcknowledgeMessage is an envelope, so its body is the result; any other value is
            // itself the result.
            reply.result = v.className() == AcknowledgeMessageClass ? v.value(u"body") : v;
            return reply;
        }
        reply.isFault = true;
        // A fault sent as an object gives code, text and detail. A bare value gives the text alone
        // and leaves faultCode as it was made.
        if (v.isObject()) {
            reply.faultCode = firstMember(v, {u"faultCode", u"code"});
            reply.faultString = asText(firstMember(v, {u"faultString", u"description"}));
            reply.faultDetail = asText(firstMember(v, {u"faultDetail", u"details"}));
        } else {
            reply.faultString = asText(v);
        }
        return reply;
    }
    if (error)
        *error = u"the reply holds no answer to %1"_s.arg(responseUri);
    return std::nullopt;
}

// An empty context.messageId is replaced by a new id, while an empty clientId goes as null.
QByteArray Flex::encodeResult(const ReplyContext &context, const AmfValue &result)
{
    const AmfValue message = AmfValue::typedObject(
        AcknowledgeMessageClass,
        {
            {u"correlationId"_s, AmfValue::string(context.correlationId)},
            {u"messageId"_s,
             AmfValue::string(context.messageId.isEmpty() ? newMessageId() : context.messageId)},
            {u"clientId"_s, textOrNull(context.clientId)},
            {u"destination"_s, AmfValue::null()},
            {u"body"_s, result},
            {u"timeToLive"_s, AmfValue::integer(0)},
            {u"timestamp"_s, AmfValue::number(context.timestamp)},
            {u"headers"_s, AmfValue::anonymousObject({})},
        });
    return encodeReplyPacket(context.responseUri + ResultSuffix, message, AmfEncoding::Amf3);
}

// Uses just responseUri and correlationId of the context. An empty detail goes as null but an
// empty faultString as an empty string, and the message is encoded as AMF0 where encodeResult()
// uses AMF3.
QByteArray Flex::encodeFault(const ReplyContext &context, const AmfValue &faultCode,
                             const QString &faultString, const QString &faultDetail)
{
    const AmfValue message = AmfValue::typedObject(
        ErrorMessageClass, {
                               {u"correlationId"_s, AmfValue::string(context.correlationId)},
                               {u"faultCode"_s, faultCode},
                               {u"faultDetail"_s, textOrNull(faultDetail)},
                               {u"faultString"_s, AmfValue::string(faultString)},
                               {u"rootCause"_s, AmfValue::null()},
                           });
    return encodeReplyPacket(context.responseUri + StatusSuffix, message, AmfEncoding::Amf0);
}
