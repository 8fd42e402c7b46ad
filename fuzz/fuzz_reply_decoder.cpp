// libFuzzer target: the decoder of gateway replies, the bytes the app takes from the network.
// Beyond "no crash, no sanitizer report", what decodes must survive our own encoder unchanged,
// and a page of ads read straight from the bytes must be what reading them as values gives.

#include "FuzzCheck.h"
#include "wire/amf/AmfJson.h"
#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/AnnoncePageReader.h"

using namespace Qt::StringLiterals;

namespace {

bool samePage(const std::optional<VoMapping::AnnoncePage> &a,
              const std::optional<VoMapping::AnnoncePage> &b)
{
    if (!a || !b)
        return !a && !b;
    return a->unreadable == b->unreadable &&
           std::equal(a->annonces.cbegin(), a->annonces.cend(), b->annonces.cbegin(),
                      b->annonces.cend(), [](const AnnoncePtr &x, const AnnoncePtr &y) {
                          // As values too, where a null text and an empty one differ.
                          return *x == *y && VoMapping::toAmf(*x) == VoMapping::toAmf(*y);
                      });
}

void checkPageReading(QByteArrayView bytes)
{
    QString error;
    QString valuesError;
    const std::optional<VoMapping::PageReply> straight = AnnoncePageReader::read(bytes, u"/1"_s);
    const std::optional<VoMapping::PageReply> reply =
        AnnoncePageReader::decode(bytes, u"/1"_s, &error);
    const std::optional<VoMapping::PageReply> values =
        VoMapping::decodePageReplyAsValues(bytes, u"/1"_s, &valuesError);
    check(reply.has_value() == values.has_value(), "a page reply decodes as its values do");
    check(error == valuesError, "a failed page reply says what its values say");
    check(!straight || (values && !values->isFault), "a page read straight is a result");
    if (!reply || !values)
        return;
    check(reply->isFault == values->isFault && reply->faultCode == values->faultCode &&
              reply->faultString == values->faultString,
          "the same fault");
    check(samePage(reply->page, values->page), "the same page");
    check(!straight || samePage(straight->page, values->page), "the same page, read straight");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A view, not a copy: it borrows the fuzzer's buffer, which is valid only during this call.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QString error;
    if (const std::optional<Flex::Reply> reply = Flex::decodeReply(bytes, u"/1"_s, &error)) {
        // Walk the whole result as every consumer of it would.
        check(!Amf::toJson(reply->result, false).isEmpty(), "result prints");
    } else {
        check(!error.isEmpty(), "a failed decode says why");
    }

    // Runs whether or not the decoding above succeeded, so failing input is compared too.
    checkPageReading(bytes);

    const AmfLimits limits;
    if (const std::optional<AmfPacket> packet = AmfPacket::decode(bytes)) {
        for (const AmfPacket::Message &m : packet->messages) {
            check(m.value.depth() <= limits.maxDepth, "depth within the limit");
            check(m.value.expandedSize() <= limits.maxExpandedSize, "size within the limit");
        }
        const std::optional<AmfPacket> again = AmfPacket::decode(packet->encode());
        // Must come before the dereferences below; the size check likewise guards the indexing in
        // the loop.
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
