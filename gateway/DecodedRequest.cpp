/*
 * Turns the body of a gateway POST into calls, a ping or an error. Size is tested before parsing
 * and the message count before any call is read, so an oversized request costs little. The parsers
 * report straight into request.error, which is why success has to clear it: the caller takes a
 * non-empty error as a refusal.
 */
#include "DecodedRequest.h"

using namespace Qt::StringLiterals;

namespace {

const QString CommandMessageClass = u"flex.messaging.messages.CommandMessage"_s;
constexpr int PingOperation = 5;

/// A packet of one CommandMessage ping, the one command answered.
std::optional<DecodedRequest::Ping> pingOf(const AmfPacket &packet)
{
    if (packet.messages.size() != 1)
        return std::nullopt;
    const AmfPacket::Message &m = packet.messages.constFirst();
    const AmfValue &message = m.value.isArray() && m.value.elements().size() == 1
                                  ? m.value.elements().constFirst()
                                  : m.value;
    if (message.className() != CommandMessageClass ||
        message.value(u"operation").toInt() != PingOperation)
        return std::nullopt;
    return DecodedRequest::Ping{m.response, message.value(u"messageId").toString()};
}

} // namespace

DecodedRequest DecodedRequest::decode(QByteArrayView body)
{
    DecodedRequest request;
    if (body.size() > MaxBodyBytes) {
        request.error = u"le corps dépasse %1 octets"_s.arg(MaxBodyBytes);
        return request;
    }
    const std::optional<AmfPacket> packet = AmfPacket::decode(body, &request.error);
    if (!packet)
        return request;
    if (packet->messages.size() > MaxCalls) {
        request.error =
            u"%1 appels dans une requête, au plus %2"_s.arg(packet->messages.size()).arg(MaxCalls);
        return request;
    }
    // Calls are tried first. When pingOf finds nothing either, whatever reason callsOf left in
    // error stands as the answer.
    if (const auto calls = Flex::callsOf(*packet, &request.error)) {
        request.calls = *calls;
        request.error.clear();
    } else if (const auto ping = pingOf(*packet)) {
        request.ping = ping;
        request.error.clear();
    }
    return request;
}
