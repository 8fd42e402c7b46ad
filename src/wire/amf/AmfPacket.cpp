/*
 * Turns a packet into the bytes of one message envelope and back. The layout is a version, a
 * counted run of headers, then a counted run of messages, with each value preceded by its byte
 * length. encode() builds every value in a writer of its own, and decode() passes every value
 * through readContext(), which checks that length. Read failures collect in the one AmfReader, so
 * decode() tests ok() along the way and takes its verdict from finish() at the end.
 */
#include "wire/amf/AmfPacket.h"

using namespace Qt::StringLiterals;

namespace {

// Length written when a sender does not know it; readers rely on the values' own ends.
constexpr quint32 UnknownLength = 0xFFFFFFFF;

} // namespace

QByteArray AmfPacket::encode() const
{
    AmfWriter out;
    out.writeU16(version);
    out.writeU16(static_cast<quint16>(headers.size()));
    for (const Header &h : headers) {
        // The length goes out ahead of the value, so the value is encoded apart first and its size
        // taken.
        AmfWriter value;
        value.writeAmf0(h.value, h.encoding);
        out.writeUtf8(h.name);
        out.writeU8(h.mustUnderstand ? 1 : 0);
        out.writeU32(static_cast<quint32>(value.bytes().size()));
        out.writeRaw(value.bytes());
    }
    out.writeU16(static_cast<quint16>(messages.size()));
    for (const Message &m : messages) {
        AmfWriter value;
        value.writeAmf0(m.value, m.encoding);
        out.writeUtf8(m.target);
        out.writeUtf8(m.response);
        out.writeU32(static_cast<quint32>(value.bytes().size()));
        out.writeRaw(value.bytes());
    }
    return out.takeBytes();
}

namespace {

/// Reads one header or body value, checking the declared length when there is one.
AmfValue readContext(AmfReader &in, AmfEncoding *encoding)
{
    const quint32 length = in.readU32();
    if (!in.ok())
        return {};
    if (length != UnknownLength && length > static_cast<quint64>(in.remaining())) {
        in.fail(u"declared length %1 exceeds the data left"_s.arg(length));
        return {};
    }
    // References are numbered afresh in each value, so one read here cannot point into an earlier
    // header or message.
    in.resetReferences();
    const qsizetype start = in.position();
    AmfValue value = in.readAmf0(encoding);
    // A declared length of 10 with a value that ends after 8 bytes is an error. The ok() test
    // keeps an earlier failure from being reported as a length mismatch.
    if (in.ok() && length != UnknownLength && in.position() - start != qsizetype(length))
        in.fail(u"value length differs from the declared %1"_s.arg(length));
    return value;
}

} // namespace

std::optional<AmfPacket> AmfPacket::decode(QByteArrayView bytes, QString *error, AmfLimits limits)
{
    AmfReader in(bytes, limits);
    AmfPacket packet;
    packet.version = in.readU16();
    if (in.ok() && packet.version != 0 && packet.version != 3)
        in.fail(u"unknown packet version %1"_s.arg(packet.version));
    const quint16 headerCount = in.readU16();
    // Testing ok() stops the loop at the first failure, however large the declared count. An entry
    // cut short is still appended, but the whole packet is dropped below.
    for (quint16 i = 0; i < headerCount && in.ok(); ++i) {
        Header h;
        h.name = in.readUtf8();
        h.mustUnderstand = in.readU8() != 0;
        h.value = readContext(in, &h.encoding);
        packet.headers.append(std::move(h));
    }
    const quint16 messageCount = in.readU16();
    for (quint16 i = 0; i < messageCount && in.ok(); ++i) {
        Message m;
        m.target = in.readUtf8();
        m.response = in.readUtf8();
        m.value = readContext(in, &m.encoding);
        packet.messages.append(std::move(m));
    }
    if (!in.finish(error))
        return std::nullopt;
    return packet;
}
