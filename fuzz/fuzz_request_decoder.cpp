// libFuzzer target: the demo gateway's reading of a request body, the bytes anyone who reaches
// its port may send. Beyond "no crash, no sanitizer report": the bounds hold, exactly one
// outcome is given, and a call read survives our own encoder unchanged.

#include "DecodedRequest.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedRequest request = DecodedRequest::decode(bytes);

    const int outcomes = int(!request.calls.isEmpty()) + int(request.ping.has_value()) +
                         int(!request.error.isEmpty());
    check(outcomes == 1, "calls, a ping or an error, and only one");
    check(request.calls.size() <= DecodedRequest::MaxCalls, "the batch within its bound");

    for (const Flex::IncomingCall &call : request.calls) {
        const Flex::Request &r = call.request;
        const auto again = Flex::decodeRequest(Flex::encodeRequest(r, 1));
        check(again.has_value() && again->size() == 1, "our encoding of a call decodes");
        const Flex::Request &back = again->constFirst().request;
        check(back.source == r.source && back.operation == r.operation, "names survive");
        check(back.destination == r.destination && back.messageId == r.messageId,
              "addressing survives");
        check(back.arguments == r.arguments, "arguments survive");
    }
    return 0;
}
