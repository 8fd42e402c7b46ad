// libFuzzer target: the decoder of gateway replies, the bytes the app takes from the network.
// Beyond "no crash, no sanitizer report", what decodes must survive our own encoder unchanged.

#include "FuzzCheck.h"
#include "amf/AmfJson.h"
#include "amf/FlexMessaging.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QString error;
    if (const std::optional<Flex::Reply> reply = Flex::decodeReply(bytes, u"/1"_s, &error)) {
        // Walk the whole result as every consumer of it would.
        check(!Amf::toJson(reply->result, false).isEmpty(), "result prints");
    } else {
        check(!error.isEmpty(), "a failed decode says why");
    }

    const AmfLimits limits;
    if (const std::optional<AmfPacket> packet = AmfPacket::decode(bytes)) {
        for (const AmfPacket::Message &m : packet->messages) {
            check(m.value.depth() <= limits.maxDepth, "depth within the limit");
            check(m.value.expandedSize() <= limits.maxExpandedSize, "size within the limit");
        }
        const std::optional<AmfPacket> again = AmfPacket::decode(packet->encode());
        check(again.has_value(), "our encoding of a decoded packet decodes");
        check(again->version == packet->version, "version survives");
        check(again->messages.size() == packet->messages.size(), "messages survive");
        for (qsizetype i = 0; i < packet->messages.size(); ++i) {
            check(again->messages[i].target == packet->messages[i].target, "target survives");
            check(again->messages[i].value == packet->messages[i].value, "value survives");
        }
    }
    return 0;
}
