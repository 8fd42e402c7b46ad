/*
 * Decodes and encodes AMF0 and AMF3 values. The reader moves a cursor over a byte view and
 * recurses into containers; a fault is recorded once and makes later reads fail, so callers test
 * ok() after a group of reads. The writer appends to one buffer and numbers strings, traits and
 * containers in the order the reader numbers them, since references on the wire are bare indices
 * into those tables. The tables last from value to value until resetReferences(), and AMF3 values
 * embedded in AMF0 share the AMF3 tables. The Amf functions at the end use a new reader or writer
 * for each call.
 */
#include "wire/amf/AmfCodec.h"

#include <QtEndian>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {

namespace Amf0Marker {
// MovieClip and RecordSet have no case in readAmf0Marker() and end as an unsupported marker. So
// does ObjectEnd, except after an empty name, where readAmf0Members() takes it as the end of the
// list.
enum : quint8
{
    Number = 0x00,
    Boolean = 0x01,
    String = 0x02,
    Object = 0x03,
    MovieClip = 0x04,
    Null = 0x05,
    Undefined = 0x06,
    Reference = 0x07,
    EcmaArray = 0x08,
    ObjectEnd = 0x09,
    StrictArray = 0x0A,
    Date = 0x0B,
    LongString = 0x0C,
    Unsupported = 0x0D,
    RecordSet = 0x0E,
    XmlDocument = 0x0F,
    TypedObject = 0x10,
    SwitchToAmf3 = 0x11,
};
} // namespace Amf0Marker

// 0x1FFFFFFF, the largest value 29 bits hold. writeU29() masks with it, which also wraps a
// negative integer into its 29-bit two's complement form.
constexpr quint32 U29Max = (1u << 29) - 1;

// readAmf3Members() asks this before it reads the body. The wire gives no length for an external
// form, so a class added here that does not hold exactly one AMF3 value would put the cursor out
// of step for all that follows.
bool isKnownExternalizable(const QString &className)
{
    // These carry a single AMF3 value (an array or an object) as their whole external form.
    return className == AmfValue::ArrayCollectionClass || className == AmfValue::ArrayListClass ||
           className == AmfValue::ObjectProxyClass;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Reader

AmfReader::AmfReader(QByteArrayView data, AmfLimits limits)
    : m_data(data), m_end(data.size()), m_limits(limits)
{
}

// Keeps the first message only: the calls that unwind after a fault may fail again, and their
// messages would hide the cause. The position is the cursor when the fault was found, which for
// truncated data is the start of the read that did not fit.
void AmfReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message % u" at byte "_s % QString::number(m_pos);
    m_end = 0; // no read succeeds after a fault
}

void AmfReader::failTruncated()
{
    fail(u"truncated data"_s);
}

// Call this last. Bytes left over after a good value are a fault too, so a true result means the
// whole input was used. The error may be null and is written only on failure.
bool AmfReader::finish(QString *error)
{
    if (ok() && !atEnd())
        fail(u"trailing bytes"_s);
    if (!ok() && error)
        *error = m_error;
    return ok();
}

// The two string counts go back to zero with the table, because stringReference() compares indices
// with them and not with the table's own size.
void AmfReader::resetReferences()
{
    m_amf0Objects.clear();
    m_strings.clear();
    m_stringCount = 0;
    m_storedStrings = 0;
    m_objects.clear();
    m_traits.clear();
}

// Returns 0 and leaves the cursor in place when too few bytes are left. A caller that acts on the
// value must check ok() to tell that from a real zero.
template<typename T> T AmfReader::readBigEndian()
{
    if (!take(sizeof(T)))
        return 0;
    const auto v = qFromBigEndian<T>(m_data.data() + m_pos);
    m_pos += sizeof(T);
    return v;
}

quint16 AmfReader::readU16()
{
    return readBigEndian<quint16>();
}

quint32 AmfReader::readU32()
{
    return readBigEndian<quint32>();
}

double AmfReader::readDouble()
{
    // The byte order is put right on an integer of the same width and the bits are then copied, so
    // no double is ever loaded from swapped bytes.
    const quint64 bits = readBigEndian<quint64>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

namespace {

// ORs the text together eight bytes at a time and tests the top bit of each byte once at the end.
// For 13 bytes it reads bytes 0 to 7 and then 5 to 12; the overlap does no harm to an OR and
// spares a loop over the tail.
bool isAscii(const char *bytes, qsizetype length)
{
    const auto word = [bytes](qsizetype at) {
        quint64 w;
        std::memcpy(&w, bytes + at, 8);
        return w;
    };
    quint64 high = 0;
    if (length >= 8) {
        for (qsizetype i = 0; i + 8 <= length; i += 8)
            high |= word(i);
        high |= word(length - 8); // the last bytes, read again with some before them
    } else {
        // Here only the lowest byte of the word collects bits, which the same mask covers. A
        // length of zero leaves the word at 0 and counts as ASCII.
        for (qsizetype i = 0; i < length; ++i)
            high |= static_cast<quint8>(bytes[i]);
    }
    return !(high & 0x8080808080808080u);
}

/// Widens the `Width` bytes at `in` into `out` if they are all ASCII, else writes nothing.
template<int Width> bool widenAscii(const uchar *in, char16_t *out)
{
#if defined(__SSE2__)
    if constexpr (Width == 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        // The mask has one bit for the top bit of each of the 16 bytes, so anything but zero means
        // a byte outside ASCII.
        if (_mm_movemask_epi8(bytes) != 0)
            return false;
        const __m128i zero = _mm_setzero_si128();
        // Interleaving with zero bytes puts each character in the low half of a little-endian
        // 16-bit unit: the low eight bytes fill out[0] to out[7], the high eight the rest.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        return true;
    }
#endif
    quint64 words[Width / 8];
    std::memcpy(words, in, Width);
    quint64 high = 0;
    for (quint64 word : words)
        high |= word;
    // Tested before the first write, because decodeUtf8() goes on from the same output position
    // with its slower steps when this returns false.
    if (high & 0x8080808080808080u)
        return false;
    for (int i = 0; i < Width; ++i)
        out[i] = in[i];
    return true;
}

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Returns the end of the units written, or null if the bytes are not well-formed UTF-8 or start
// with a byte order mark. On null, part of the output may already be written. The caller provides
// the room: one unit for each input byte is enough, as two, three and four byte sequences give
// one, one and two units. No terminator is added.
char16_t *Amf::decodeUtf8(QByteArrayView bytes, char16_t *out)
{
    const auto *const start = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = start + bytes.size();
    const char16_t *const first = out;
    const uchar *in = start;
    for (;;) {
        while (end - in >= 16 && widenAscii<16>(in, out)) {
            in += 16;
            out += 16;
        }
        if (end - in >= 8 && widenAscii<8>(in, out)) {
            in += 8;
            out += 8;
        }
        // Fewer than eight bytes left: as the block of eight that ends the text when all of
        // it is ASCII (its first bytes, already written one unit each, are written again).
        const qsizetype left = end - in;
        if (left == 0)
            break;
        // With 11 ASCII bytes, the first block takes 8 and 3 are left; this reads bytes 3 to 10
        // and writes units 3 to 10. The output lines up only because the bytes read again are
        // ASCII and so gave one unit each; if one is not, widenAscii() writes nothing and the
        // steps below take over.
        if (left < 8 && in - start >= 8 - left && widenAscii<8>(end - 8, out + left - 8)) {
            out += left;
            break;
        }
        // Reached when a block holds a byte outside ASCII or the text is too short for one. After
        // the one longer sequence decoded below, the outer loop tries whole blocks again.
        while (in < end && *in < 0x80)
            *out++ = *in++;
        if (in == end)
            break;
        const uchar lead = *in;
        // Leads start at 0xC2 because 0xC0 and 0xC1 could only encode values below 0x80, which
        // must take one byte. For C3 A9 this gives 3 << 6 | 0x29, which is U+00E9.
        if (lead >= 0xC2 && lead <= 0xDF && end - in >= 2 && isContinuation(in[1])) {
            *out++ = char16_t((lead & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && end - in >= 3 && isContinuation(in[1]) &&
                   isContinuation(in[2])) {
            // E2 82 AC gives 0x2000 | 0x80 | 0x2C, which is U+20AC. The lead and continuation
            // tests let E0 80 80 and ED A0 80 through, so the value itself has to be checked.
            // U+FEFF is refused only as the first character and kept later in the text.
            const char32_t c = (lead & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F);
            // Overlong, half of a pair, or a leading byte order mark, which Qt's decoder drops.
            if (c < 0x800 || QChar::isSurrogate(c) || (c == 0xFEFF && out == first))
                return nullptr;
            *out++ = char16_t(c);
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && end - in >= 4 && isContinuation(in[1]) &&
                   isContinuation(in[2]) && isContinuation(in[3])) {
            // F0 9F 98 80 gives 0x1F000 | 0x600, which is U+1F600 and leaves as a surrogate pair.
            // The range check refuses overlong forms below 0x10000 and values past U+10FFFF, such
            // as F4 90 80 80, which comes to 0x110000.
            const char32_t c =
                (lead & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F);
            if (c < 0x10000 || c > QChar::LastValidCodePoint)
                return nullptr;
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
            in += 4;
        } else {
            // A stray continuation byte, a lead that cannot occur, or a sequence cut short by the
            // end of the text.
            return nullptr;
        }
    }
    return out;
}

// The length counts bytes, not characters. Only missing bytes are a fault here: malformed UTF-8
// goes through QString::fromUtf8(), which puts replacement characters in its place.
QString AmfReader::readUtf8(qsizetype length)
{
    const QByteArrayView bytes = readBytes(length);
    // Most wire text is ASCII, where UTF-8 and Latin-1 agree: widening it is much cheaper than
    // the general decoder, which also sizes its result for the worst case.
    if (length > 0 && ok() && isAscii(bytes.data(), length))
        return QString::fromLatin1(bytes);
    return ok() ? QString::fromUtf8(bytes) : QString();
}

// The result is a view into the input and not a copy, so it must not outlive the bytes the reader
// was given. On truncated data it is empty and the cursor stays.
QByteArrayView AmfReader::readBytes(qsizetype length)
{
    if (!take(length))
        return {};
    const QByteArrayView bytes = m_data.sliced(m_pos, length);
    m_pos += length;
    return bytes;
}

QString AmfReader::readUtf8()
{
    const quint16 length = readU16();
    return readUtf8(length);
}

// Reads a number of one to four bytes. The first three carry 7 bits each and use the top bit to
// say that another follows; a fourth gives all its 8 bits, 29 in total. 82 2C is 2 << 7 | 0x2C,
// which is 300.
quint32 AmfReader::readLongU29()
{
    quint32 value = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 b = readU8();
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return value;
    }
    return (value << 8) | readU8();
}

// Stops a short input from asking for a huge allocation: callers run it before they size a list.
// minBytesEach is the least an item can take on the wire and must not be zero. With 150 bytes left
// and 2 bytes each, at most 75 items pass.
bool AmfReader::checkCount(quint64 count, qsizetype minBytesEach)
{
    if (!ok())
        return false;
    if (count > static_cast<quint64>(remaining() / minBytesEach)) {
        fail(u"count %1 exceeds the data left"_s.arg(count));
        return false;
    }
    return true;
}

// Callers pass the depth of the container about to be opened, depth + 1, before they reserve a
// slot or read its members. This bounds the recursion of the reader itself; checked() bounds what
// references add.
bool AmfReader::checkDepth(int depth)
{
    if (depth > m_limits.maxDepth) {
        fail(u"nesting deeper than %1"_s.arg(m_limits.maxDepth));
        return false;
    }
    return ok();
}

// The depth passed down while reading does not see nesting that comes from references. An array of
// two references to an earlier array, itself two references to another, doubles in size with each
// step for a few bytes of input, so the finished value is measured as well.
AmfValue AmfReader::checked(AmfValue value)
{
    if (!ok())
        return {};
    if (value.depth() > m_limits.maxDepth) {
        fail(u"nesting deeper than %1 through references"_s.arg(m_limits.maxDepth));
        return {};
    }
    if (value.expandedSize() > m_limits.maxExpandedSize) {
        fail(u"value expands to more than %1 parts"_s.arg(m_limits.maxExpandedSize));
        return {};
    }
    return value;
}

// Takes the table index of a container before its children are read, since those may claim indices
// of their own: an outer array is index 0 and the first one inside it index 1. Until fill() runs,
// the slot holds an undefined value, which resolve() reports as a loop.
qsizetype AmfReader::reserve(ObjectTable &table)
{
    table.emplace_back();
    return qsizetype(table.size()) - 1;
}

// Ends what reserve() began. The value is stored only if it keeps within the limits; otherwise the
// slot stays undefined and the reader has failed. The result is the value itself, or undefined
// after a fault.
AmfValue AmfReader::fill(ObjectTable &table, qsizetype slot, AmfValue value)
{
    value = checked(std::move(value));
    if (ok())
        table[slot] = value;
    return value;
}

// The index is tested first, since the later tests look into the entry. The readers here store
// only containers, dates, XML and byte arrays, so an entry that is undefined or an integer is a
// state and not a value: still being read, or read as a record. A container can therefore not
// refer to itself or to one that encloses it.
AmfValue AmfReader::resolve(const ObjectTable &table, quint32 index, const char *kind)
{
    if (index >= table.size())
        fail(u"bad %1 reference %2"_s.arg(QLatin1StringView(kind)).arg(index));
    else if (table.at(index).isUndefined())
        fail(u"%1 reference loop"_s.arg(QLatin1StringView(kind)));
    else if (table.at(index).isInteger())
        fail(u"%1 reference to an object read as a record"_s.arg(QLatin1StringView(kind)));
    return ok() ? table.at(index) : AmfValue();
}

// --- AMF0 ---

AmfValue AmfReader::readAmf0()
{
    return readAmf0Value(0);
}

AmfValue AmfReader::readAmf0Value(int depth)
{
    const quint8 marker = readU8();
    // Without this check the result of a failed read would be dispatched as if it were a marker.
    if (!ok())
        return {};
    return readAmf0Marker(marker, depth);
}

// Works on a marker already read, so that readAmf0Members() can test for the end of a list and
// readAmf0() for a switch to AMF3 before handing it over. A scalar cut short may still return some
// value; ok() tells whether it counts.
AmfValue AmfReader::readAmf0Marker(quint8 marker, int depth)
{
    switch (marker) {
    case Amf0Marker::Number:
        return AmfValue::number(readDouble());
    case Amf0Marker::Boolean:
        return AmfValue::boolean(readU8() != 0);
    case Amf0Marker::String:
        return AmfValue::string(readUtf8());
    case Amf0Marker::LongString:
        return AmfValue::string(readUtf8(readU32()));
    case Amf0Marker::XmlDocument:
        return AmfValue::xmlDocument(readUtf8(readU32()));
    case Amf0Marker::Null:
        return AmfValue::null();
    case Amf0Marker::Undefined:
    case Amf0Marker::Unsupported:
        return {};
    case Amf0Marker::Date: {
        const double ms = readDouble();
        readU16(); // time zone: senders write 0 and readers ignore it
        return AmfValue::date(ms);
    }
    // The index covers AMF0 containers only. Dates, strings and scalars take no slot in this
    // table, and AMF3 objects have their own.
    case Amf0Marker::Reference: {
        const quint16 index = readU16();
        if (!ok())
            return {};
        return resolve(m_amf0Objects, index, "AMF0");
    }
    case Amf0Marker::Object:
        return readAmf0Members(depth, {}, false);
    case Amf0Marker::TypedObject: {
        const QString className = readUtf8();
        return readAmf0Members(depth, className, false);
    }
    case Amf0Marker::EcmaArray:
        readU32(); // the count is a hint only; the end marker closes the list
        return readAmf0Members(depth, {}, true);
    case Amf0Marker::StrictArray:
        return readAmf0StrictArray(depth);
    // The switch holds for one value, after which AMF0 goes on. The depth is passed along, so the
    // nesting limit spans both formats.
    case Amf0Marker::SwitchToAmf3:
        return readAmf3Value(depth);
    default:
        fail(u"unsupported AMF0 marker 0x%1"_s.arg(int(marker), 2, 16, QChar(u'0')));
        return {};
    }
}

// Reads the name and value pairs shared by plain objects, typed objects and ECMA arrays. The list
// ends at an empty name followed by ObjectEnd; an empty name before another marker is an ordinary
// member. Duplicate names are kept in wire order.
AmfValue AmfReader::readAmf0Members(int depth, const QString &className, bool ecma)
{
    if (!checkDepth(depth + 1))
        return {};
    const qsizetype slot = reserve(m_amf0Objects);
    QList<AmfMember> members;
    while (ok()) {
        const QString name = readUtf8();
        if (!ok())
            break;
        const quint8 marker = readU8();
        if (!ok())
            break;
        if (name.isEmpty() && marker == Amf0Marker::ObjectEnd)
            break;
        AmfValue value = readAmf0Marker(marker, depth + 1);
        members.append({name, std::move(value)});
    }
    if (!ok())
        return {};
    AmfValue value;
    // Entries of an ECMA array all become named ones, even those called "0" or "1", and its dense
    // part stays empty. A typed object whose class name is empty becomes an anonymous one.
    if (ecma)
        value = AmfValue::array({}, std::move(members));
    else if (className.isEmpty())
        value = AmfValue::anonymousObject(std::move(members));
    else
        value = AmfValue::typedObject(className, std::move(members));
    return fill(m_amf0Objects, slot, std::move(value));
}

// Also reports how the value was framed, in the terms writeAmf0(value, encoding) takes to frame it
// the same way again. Arguments are a strict AMF0 array in which each element switches to AMF3;
// one element that does not makes the whole plain Amf0.
AmfValue AmfReader::readAmf0(AmfEncoding *encoding)
{
    *encoding = AmfEncoding::Amf0;
    const quint8 marker = readU8();
    if (!ok())
        return {};
    if (marker == Amf0Marker::SwitchToAmf3) {
        *encoding = AmfEncoding::Amf3;
        return readAmf3Value(0);
    }
    if (marker != Amf0Marker::StrictArray)
        return readAmf0Marker(marker, 0);
    bool allSwitched = false;
    AmfValue value = readAmf0StrictArray(0, &allSwitched);
    if (allSwitched)
        *encoding = AmfEncoding::Amf3Arguments;
    return value;
}

// allSwitched may be null. It is left untouched when the count or depth check fails, so the caller
// sets it beforehand. An empty array reports false, as no element shows the switch.
AmfValue AmfReader::readAmf0StrictArray(int depth, bool *allSwitched)
{
    const quint32 count = readU32();
    // An element takes at least its marker byte, so this bounds the count before the list is
    // reserved.
    if (!checkCount(count, 1) || !checkDepth(depth + 1))
        return {};
    const qsizetype slot = reserve(m_amf0Objects);
    QList<AmfValue> elements;
    elements.reserve(count);
    bool switched = count > 0;
    for (quint32 i = 0; i < count && ok(); ++i) {
        // Looks at the next marker without consuming it; readAmf0Value() then reads it again as
        // part of the element. The end test keeps the index inside the data.
        switched = switched && !atEnd() && m_data[m_pos] == char(Amf0Marker::SwitchToAmf3);
        elements.append(readAmf0Value(depth + 1));
    }
    if (allSwitched)
        *allSwitched = switched;
    return fill(m_amf0Objects, slot, AmfValue::array(std::move(elements)));
}

// --- AMF3 ---

AmfValue AmfReader::readAmf3()
{
    return readAmf3Value(0);
}

AmfValue AmfReader::readAmf3Value(int depth)
{
    const quint8 marker = readU8();
    if (!ok())
        return {};
    return readAmf3Marker(marker, depth);
}

// Dispatches on the marker alone. False and true are complete in it, while strings, byte-like
// values and containers go on to a header that may turn out to be a reference.
AmfValue AmfReader::readAmf3Marker(quint8 marker, int depth)
{
    switch (marker) {
    case Amf3Marker::Undefined:
        return {};
    case Amf3Marker::Null:
        return AmfValue::null();
    case Amf3Marker::False:
        return AmfValue::boolean(false);
    case Amf3Marker::True:
        return AmfValue::boolean(true);
    case Amf3Marker::Integer:
        return AmfValue::integer(readAmf3Integer());
    case Amf3Marker::Double:
        return AmfValue::number(readDouble());
    case Amf3Marker::String:
        return AmfValue::string(readAmf3String());
    case Amf3Marker::XmlDocument:
    case Amf3Marker::Xml:
    case Amf3Marker::ByteArray:
    case Amf3Marker::Date:
        return readAmf3Bytes(marker);
    case Amf3Marker::Array:
        return readAmf3Array(depth);
    case Amf3Marker::Object:
        return readAmf3Object(depth);
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUInt:
    case Amf3Marker::VectorDouble:
    case Amf3Marker::VectorObject:
        return readAmf3Vector(marker, depth);
    case Amf3Marker::Dictionary:
        return readAmf3Dictionary(depth);
    default:
        fail(u"unsupported AMF3 marker 0x%1"_s.arg(int(marker), 2, 16, QChar(u'0')));
        return {};
    }
}

// Builds the value directly in a list element that was default-constructed, with no temporary to
// move from. The slot must hold a live AmfValue, which is destroyed first.
void AmfReader::readInto(AmfValue *slot, int depth)
{
    slot->~AmfValue();
    new (slot) AmfValue(readAmf3Value(depth));
}

QString AmfReader::readAmf3String()
{
    const quint32 header = readU29();
    if (!ok())
        return {};
    // The low bit separates inline text from a table index. Header 0x0B means 5 bytes follow, and
    // 0x04 means entry 2.
    if (!(header & 1)) {
        const QString *text = stringReference(header >> 1);
        if (!text)
            return {};
        // Stored strings are never empty, so a null one can only be the placeholder for an index
        // that was counted without its text.
        return text->isNull() ? heldString(header >> 1) : *text;
    }
    QString s = readUtf8(header >> 1); // not const: it leaves by a move, not a copy
    // Empty strings take no table index, just as writeAmf3String() gives them none. Adding one
    // would shift the references after it.
    if (ok() && !s.isEmpty())
        addString(s);
    return s;
}

// Indices below m_storedStrings have their text in the table; those from there up to m_stringCount
// were counted only and yield a null string. A null pointer means an index never given out, and
// the reader has failed.
const QString *AmfReader::stringReference(quint32 index)
{
    if (index >= m_stringCount) {
        fail(u"bad string reference %1"_s.arg(index));
        return nullptr;
    }
    // Static, because its address is returned.
    static const QString held; // an entry not stored
    return index < m_storedStrings ? &m_strings[index] : &held;
}

QString AmfReader::heldString(quint32 index)
{
    fail(u"string reference %1 to no string"_s.arg(index));
    return {};
}

// Returns true only if content follows inline. False covers both a resolved reference and a fault,
// with ref holding the shared value or undefined, so callers simply return it. The header keeps
// its low bit: callers shift it out, and readTraits() finds more flags above it.
bool AmfReader::readInlineHeader(quint32 *header, AmfValue *ref)
{
    *header = readU29();
    if (!ok())
        return false;
    if (*header & 1)
        return true;
    *ref = resolve(m_objects, *header >> 1, "object");
    return false;
}

// Values without children, which still take an object index. With nothing inside to claim an
// earlier one, the finished value can be appended without reserve() and fill(). For a date the
// rest of the header has no use; for the others it is the length in bytes.
AmfValue AmfReader::readAmf3Bytes(quint8 marker)
{
    quint32 header = 0;
    AmfValue ref;
    if (!readInlineHeader(&header, &ref))
        return ref;
    AmfValue value;
    switch (marker) {
    case Amf3Marker::Date:
        value = AmfValue::date(readDouble());
        break;
    case Amf3Marker::ByteArray: {
        const qsizetype length = header >> 1;
        if (take(length)) {
            // Copied out, so the value does not depend on the input buffer.
            value = AmfValue::byteArray(m_data.sliced(m_pos, length).toByteArray());
            m_pos += length;
        }
        break;
    }
    case Amf3Marker::Xml:
        value = AmfValue::xml(readUtf8(header >> 1));
        break;
    default:
        value = AmfValue::xmlDocument(readUtf8(header >> 1));
        break;
    }
    if (!ok())
        return {};
    m_objects.push_back(value);
    return value;
}

// On the wire the dense count comes first, then the named entries up to an empty key, then the
// dense elements.
AmfValue AmfReader::readAmf3Array(int depth)
{
    quint32 header = 0;
    AmfValue ref;
    if (!readInlineHeader(&header, &ref))
        return ref;
    const quint32 count = header >> 1;
    if (!checkCount(count, 1) || !checkDepth(depth + 1))
        return {};
    const qsizetype slot = reserve(m_objects);
    QList<AmfMember> associative;
    while (ok()) {
        QString key = readAmf3String();
        // A failed read gives an empty key as well, so this ends the loop in both cases and the
        // check after it tells them apart.
        if (key.isEmpty())
            break;
        associative.emplaceBack(std::move(key), readAmf3Value(depth + 1));
    }
    // Asked again because the named entries used up bytes since the first check, and the next line
    // allocates count elements at once.
    if (!checkCount(count, 1))
        return {};
    QList<AmfValue> dense(count);
    for (AmfValue &element : dense) {
        if (!ok())
            break;
        readInto(&element, depth + 1);
    }
    if (!ok())
        return {};
    return fill(m_objects, slot, AmfValue::array(std::move(dense), std::move(associative)));
}

// The object's slot is reserved only in readAmf3Members(), after the traits. That keeps the
// numbering right because traits hold nothing but strings and flags, so no other object can start
// in between.
AmfValue AmfReader::readAmf3Object(int depth)
{
    quint32 header = 0;
    AmfValue ref;
    if (!readInlineHeader(&header, &ref))
        return ref;
    if (!checkDepth(depth + 1))
        return {};
    const qsizetype index = readTraits(header);
    return index < 0 ? AmfValue() : readAmf3Members(m_traits[index], depth);
}

// Returns an index into m_traits, or -1 after a fault. From the low end, the header bits are
// inline object, inline traits, externalizable and dynamic, with the count of sealed names above.
// 0x2B has both inline bits and dynamic set and a count of 2. With the second bit clear the index
// starts at bit 2, so 0x05 is traits 1.
qsizetype AmfReader::readTraits(quint32 header)
{
    if (!(header & 2)) {
        const quint32 index = header >> 2;
        if (index >= m_traits.size()) {
            fail(u"bad traits reference %1"_s.arg(index));
            return -1;
        }
        return index;
    }
    Traits traits;
    traits.externalizable = header & 4;
    traits.dynamic = header & 8;
    const quint32 sealedCount = header >> 4;
    traits.className = readAmf3String();
    if (!checkCount(sealedCount, 1))
        return -1;
    traits.sealed.reserve(sealedCount);
    for (quint32 i = 0; i < sealedCount && ok(); ++i)
        traits.sealed.append(readAmf3String());
    if (!ok())
        return -1;
    m_traits.push_back(std::move(traits));
    return qsizetype(m_traits.size()) - 1;
}

// traits is held by reference while nested objects may add to m_traits, so that table has to keep
// its entries in place as it grows.
AmfValue AmfReader::readAmf3Members(const Traits &traits, int depth)
{
    const qsizetype slot = reserve(m_objects);
    if (traits.externalizable) {
        if (!isKnownExternalizable(traits.className)) {
            fail(u"unsupported externalizable class \"%1\""_s.arg(traits.className));
            return {};
        }
        AmfValue data = readAmf3Value(depth + 1);
        if (!ok())
            return {};
        return fill(m_objects, slot, AmfValue::externalizable(traits.className, std::move(data)));
    }
    // Traits taken by reference were checked against the data left where they were defined, not
    // here. Without this, a few bytes could name a long list of traits again and again and
    // allocate for each.
    if (!checkCount(traits.sealed.size(), 1))
        return {};
    QList<AmfValue> sealed(traits.sealed.size());
    for (AmfValue &value : sealed) {
        if (!ok())
            break;
        readInto(&value, depth + 1);
    }
    // Sealed values come without names, in the order of the traits; dynamic members follow with
    // theirs until an empty key.
    QList<AmfMember> dynamicMembers;
    while (traits.dynamic && ok()) {
        QString key = readAmf3String();
        if (key.isEmpty())
            break;
        dynamicMembers.emplaceBack(std::move(key), readAmf3Value(depth + 1));
    }
    if (!ok())
        return {};
    return fill(m_objects, slot,
                AmfValue::object(traits.className, traits.sealed, std::move(sealed),
                                 std::move(dynamicMembers), traits.dynamic));
}

namespace {

// Reads count numbers from pos without a bounds check and without moving the cursor: the caller
// has called checkCount() with the element size and advances by itself. The swap is done on an
// unsigned integer of the same width, whose bits are then copied into T.
template<typename T> QList<T> readNumbers(QByteArrayView data, qsizetype pos, quint32 count)
{
    QList<T> values;
    values.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const auto bits = qFromBigEndian<std::conditional_t<sizeof(T) == 8, quint64, quint32>>(
            data.data() + pos + i * sizeof(T));
        T v;
        std::memcpy(&v, &bits, sizeof v);
        values.append(v);
    }
    return values;
}

} // namespace

AmfValue AmfReader::readAmf3Vector(quint8 marker, int depth)
{
    quint32 header = 0;
    AmfValue ref;
    if (!readInlineHeader(&header, &ref))
        return ref;
    const quint32 count = header >> 1;
    const bool fixed = readU8() != 0;
    if (!checkDepth(depth + 1))
        return {};
    // Doubles take 8 bytes and both integer kinds 4, with no marker before each. Elements of an
    // object vector are full values of unknown size, for which 1 is only the least.
    const qsizetype elementSize = marker == Amf3Marker::VectorDouble   ? 8
                                  : marker == Amf3Marker::VectorObject ? 1
                                                                       : 4;
    if (!checkCount(count, elementSize))
        return {};
    const qsizetype slot = reserve(m_objects);
    AmfValue value;
    switch (marker) {
    case Amf3Marker::VectorInt:
        value = AmfValue::vectorInt(readNumbers<qint32>(m_data, m_pos, count), fixed);
        break;
    case Amf3Marker::VectorUInt:
        value = AmfValue::vectorUInt(readNumbers<quint32>(m_data, m_pos, count), fixed);
        break;
    case Amf3Marker::VectorDouble:
        value = AmfValue::vectorDouble(readNumbers<double>(m_data, m_pos, count), fixed);
        break;
    default: {
        const QString typeName = readAmf3String();
        // The type name has used bytes since the count was checked.
        if (!checkCount(count, 1))
            return {};
        QList<AmfValue> elements;
        elements.reserve(count);
        for (quint32 i = 0; i < count && ok(); ++i)
            elements.append(readAmf3Value(depth + 1));
        if (!ok())
            return {};
        return fill(m_objects, slot, AmfValue::vectorObject(typeName, std::move(elements), fixed));
    }
    }
    // Only the number vectors get here, their elements having been read without the cursor: three
    // doubles move it by 24. Object vectors returned above with the cursor already past them.
    m_pos += count * elementSize;
    return fill(m_objects, slot, std::move(value));
}

AmfValue AmfReader::readAmf3Dictionary(int depth)
{
    quint32 header = 0;
    AmfValue ref;
    if (!readInlineHeader(&header, &ref))
        return ref;
    const quint32 count = header >> 1;
    const bool weakKeys = readU8() != 0;
    // An entry takes at least two marker bytes, one for the key and one for the value. Keys can be
    // values of any kind, and equal keys are kept as separate entries.
    if (!checkCount(count, 2) || !checkDepth(depth + 1))
        return {};
    const qsizetype slot = reserve(m_objects);
    QList<std::pair<AmfValue, AmfValue>> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count && ok(); ++i) {
        AmfValue key = readAmf3Value(depth + 1);
        AmfValue value = readAmf3Value(depth + 1);
        entries.append({std::move(key), std::move(value)});
    }
    if (!ok())
        return {};
    return fill(m_objects, slot, AmfValue::dictionary(std::move(entries), weakKeys));
}

// ---------------------------------------------------------------------------------------------
// Writer

void AmfWriter::resetReferences()
{
    // Traits and containers have counters beside their maps because some take an index without
    // being remembered: the traits of anonymous objects, dates, XML and byte arrays. Map and
    // counter have to be reset together.
    m_strings.clear();
    m_traits.clear();
    m_traitsCount = 0;
    m_objects.clear();
    m_objectCount = 0;
    m_amf0Objects.clear();
    m_amf0ObjectCount = 0;
}

void AmfWriter::writeU8(quint8 value)
{
    m_bytes.append(static_cast<char>(value));
}

void AmfWriter::writeU16(quint16 value)
{
    char buf[2];
    qToBigEndian(value, buf);
    m_bytes.append(buf, 2);
}

void AmfWriter::writeU32(quint32 value)
{
    char buf[4];
    qToBigEndian(value, buf);
    m_bytes.append(buf, 4);
}

void AmfWriter::writeDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[8];
    qToBigEndian(bits, buf);
    m_bytes.append(buf, 8);
}

// Writes the 16-bit length form used for AMF0 member and class names. The limit is 65535 bytes of
// UTF-8, not characters, and keeping to it is up to the caller.
void AmfWriter::writeUtf8(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    Q_ASSERT(utf8.size() <= 0xFFFF);
    writeU16(static_cast<quint16>(utf8.size()));
    m_bytes.append(utf8);
}

// Takes the shortest of four forms: 300 becomes 82 2C. Bits above the 29th are dropped, so -1 cast
// to unsigned goes out as FF FF FF FF.
void AmfWriter::writeU29(quint32 value)
{
    value &= U29Max;
    if (value < 0x80) {
        writeU8(value);
    } else if (value < 0x4000) {
        writeU8(((value >> 7) & 0x7F) | 0x80);
        writeU8(value & 0x7F);
    } else if (value < 0x200000) {
        writeU8(((value >> 14) & 0x7F) | 0x80);
        writeU8(((value >> 7) & 0x7F) | 0x80);
        writeU8(value & 0x7F);
    } else {
        // The shifts are 22, 15 and 8 here, not multiples of 7, because the fourth byte carries 8
        // bits.
        writeU8(((value >> 22) & 0x7F) | 0x80);
        writeU8(((value >> 15) & 0x7F) | 0x80);
        writeU8(((value >> 8) & 0x7F) | 0x80);
        writeU8(value & 0xFF);
    }
}

void AmfWriter::writeAmf3String(const QString &value)
{
    // An inline string of length zero. It takes no table index, and the same byte closes lists of
    // named members.
    if (value.isEmpty()) {
        writeU8(0x01);
        return;
    }
    if (const auto it = m_strings.constFind(value); it != m_strings.cend()) {
        writeU29(static_cast<quint32>(*it) << 1);
        return;
    }
    // Each new text is stored once, so the size before the insert is its index.
    m_strings.insert(value, m_strings.size());
    const QByteArray utf8 = value.toUtf8();
    writeU29((static_cast<quint32>(utf8.size()) << 1) | 1);
    m_bytes.append(utf8);
}

// Returns true if the container was seen before and a reference now stands for it; the caller must
// then write nothing more. Otherwise it gets the next index before its children are written, as
// reserve() does on reading, and the caller goes on with the body. The match is by identity, so
// equal but separate containers are written in full.
bool AmfWriter::writeAmf3Reference(const AmfValue &value)
{
    const void *id = value.containerIdentity();
    if (const auto it = m_objects.constFind(id); it != m_objects.cend()) {
        writeU29(static_cast<quint32>(*it) << 1);
        return true;
    }
    m_objects.insert(id, m_objectCount++);
    return false;
}

void AmfWriter::writeAmf3(const AmfValue &value)
{
    using Type = AmfValue::Type;
    switch (value.type()) {
    case Type::Undefined:
        writeU8(Amf3Marker::Undefined);
        return;
    case Type::Null:
        writeU8(Amf3Marker::Null);
        return;
    case Type::Bool:
        writeU8(value.toBool() ? Amf3Marker::True : Amf3Marker::False);
        return;
    case Type::Integer:
        // Integers outside the range of the 29-bit form go out as doubles, which hold them
        // exactly.
        if (value.toInt() >= AmfValue::IntegerMin && value.toInt() <= AmfValue::IntegerMax) {
            writeU8(Amf3Marker::Integer);
            writeU29(static_cast<quint32>(value.toInt()));
        } else {
            writeU8(Amf3Marker::Double);
            writeDouble(value.toInt());
        }
        return;
    case Type::Double:
        writeU8(Amf3Marker::Double);
        writeDouble(value.toDouble());
        return;
    case Type::String:
        writeU8(Amf3Marker::String);
        writeAmf3String(value.toString());
        return;
    case Type::Date:
        writeU8(Amf3Marker::Date);
        // The reader appends dates to its object table, so the index must be used up here too,
        // though no later reference will point to it. Skipping this would shift the references to
        // containers that follow.
        ++m_objectCount;
        writeU29(1);
        writeDouble(value.dateMsecs());
        return;
    case Type::Xml:
    case Type::XmlDocument:
    case Type::ByteArray: {
        writeU8(value.type() == Type::Xml           ? Amf3Marker::Xml
                : value.type() == Type::XmlDocument ? Amf3Marker::XmlDocument
                                                    : Amf3Marker::ByteArray);
        // Takes an index without remembering it, as for dates, so the same bytes are written in
        // full each time.
        ++m_objectCount;
        const QByteArray bytes =
            value.type() == Type::ByteArray ? value.toByteArray() : value.toString().toUtf8();
        writeU29((static_cast<quint32>(bytes.size()) << 1) | 1);
        m_bytes.append(bytes);
        return;
    }
    case Type::Array:
        writeU8(Amf3Marker::Array);
        if (writeAmf3Reference(value))
            return;
        writeU29((static_cast<quint32>(value.elements().size()) << 1) | 1);
        for (const AmfMember &m : value.associative()) {
            writeAmf3String(m.name);
            writeAmf3(m.value);
        }
        // Closes the named entries and is needed even when there are none; the dense elements
        // start right after it.
        writeAmf3String({});
        for (const AmfValue &e : value.elements())
            writeAmf3(e);
        return;
    case Type::Object:
    case Type::Externalizable:
        writeU8(Amf3Marker::Object);
        if (!writeAmf3Reference(value))
            writeAmf3Object(value);
        return;
    case Type::VectorInt:
    case Type::VectorUInt:
    case Type::VectorDouble:
    case Type::VectorObject: {
        const quint8 marker = value.type() == Type::VectorInt      ? Amf3Marker::VectorInt
                              : value.type() == Type::VectorUInt   ? Amf3Marker::VectorUInt
                              : value.type() == Type::VectorDouble ? Amf3Marker::VectorDouble
                                                                   : Amf3Marker::VectorObject;
        writeU8(marker);
        if (writeAmf3Reference(value))
            return;
        // Adds the sizes of all four lists in place of choosing by type. This relies on the lists
        // of the other element types being empty.
        const qsizetype count = value.intVector().size() + value.uintVector().size() +
                                value.doubleVector().size() + value.elements().size();
        writeU29((static_cast<quint32>(count) << 1) | 1);
        writeU8(value.isFixedVector() ? 1 : 0);
        for (qint32 v : value.intVector())
            writeU32(static_cast<quint32>(v));
        for (quint32 v : value.uintVector())
            writeU32(v);
        for (double v : value.doubleVector())
            writeDouble(v);
        if (value.type() == Type::VectorObject) {
            writeAmf3String(value.className());
            for (const AmfValue &e : value.elements())
                writeAmf3(e);
        }
        return;
    }
    case Type::Dictionary:
        writeU8(Amf3Marker::Dictionary);
        if (writeAmf3Reference(value))
            return;
        writeU29((static_cast<quint32>(value.dictionaryEntries().size()) << 1) | 1);
        writeU8(value.hasWeakKeys() ? 1 : 0);
        for (const auto &[k, v] : value.dictionaryEntries()) {
            writeAmf3(k);
            writeAmf3(v);
        }
        return;
    }
}

void AmfWriter::writeAmf3Object(const AmfValue &value)
{
    const bool external = value.isExternalizable();
    const QList<AmfMember> &members = value.members();
    const qsizetype sealedCount = value.sealedCount();
    // Like a standard gateway, only named classes reuse their traits; anonymous objects
    // carry theirs inline, each taking a slot of the traits table all the same.
    bool traitsByReference = false;
    if (!value.className().isEmpty()) {
        // The key holds all that the traits say: class name, kind and sealed names. A dynamic
        // class A with x and y gives A, d, x and y on separate lines. The same class with other
        // sealed members or another kind thus gets traits of its own.
        QString key = value.className() % u'\n' %
                      (external            ? u"e"_s
                       : value.isDynamic() ? u"d"_s
                                           : u"s"_s);
        for (qsizetype i = 0; i < sealedCount; ++i)
            key += u'\n' % members[i].name;
        if (const auto it = m_traits.constFind(key); it != m_traits.cend()) {
            // The low bit marks an inline object and the clear second bit a traits reference:
            // index 3 is written as 13.
            writeU29((static_cast<quint32>(*it) << 2) | 1);
            traitsByReference = true;
        } else {
            // The count is raised just below, so it is still the index these traits are about to
            // take.
            m_traits.insert(key, m_traitsCount);
        }
    }
    if (!traitsByReference) {
        ++m_traitsCount;
        // The bits readTraits() takes apart: 0x03 is inline object and inline traits, 0x04 adds
        // externalizable and 0x08 dynamic. Two sealed names in a dynamic class make 0x2B.
        const quint32 flags = external ? 0x07 : (value.isDynamic() ? 0x0B : 0x03);
        writeU29((static_cast<quint32>(sealedCount) << 4) | flags);
        writeAmf3String(value.className());
        for (qsizetype i = 0; i < sealedCount; ++i)
            writeAmf3String(members[i].name);
    }
    if (external) {
        writeAmf3(value.externalData());
        return;
    }
    for (qsizetype i = 0; i < sealedCount; ++i)
        writeAmf3(members[i].value);
    if (!value.isDynamic())
        return;
    // The list has the sealed members first, so those from sealedCount on are the dynamic ones,
    // and they carry their names.
    for (qsizetype i = sealedCount; i < members.size(); ++i) {
        writeAmf3String(members[i].name);
        writeAmf3(members[i].value);
    }
    writeAmf3String({});
}

void AmfWriter::writeAmf0SwitchToAmf3(const AmfValue &value)
{
    writeU8(Amf0Marker::SwitchToAmf3);
    writeAmf3(value);
}

// The counterpart of the readAmf0() that reports an encoding.
void AmfWriter::writeAmf0(const AmfValue &value, AmfEncoding encoding)
{
    switch (encoding) {
    case AmfEncoding::Amf0:
        writeAmf0(value);
        return;
    case AmfEncoding::Amf3:
        writeAmf0SwitchToAmf3(value);
        return;
    case AmfEncoding::Amf3Arguments:
        Q_ASSERT(value.isArray() && value.associative().isEmpty());
        // The outer array takes an AMF0 index, as readAmf0StrictArray() reserves one for it,
        // though it is not remembered for later references.
        ++m_amf0ObjectCount;
        writeU8(Amf0Marker::StrictArray);
        writeU32(static_cast<quint32>(value.elements().size()));
        for (const AmfValue &e : value.elements())
            writeAmf0SwitchToAmf3(e);
        return;
    }
}

// Works like writeAmf3Reference() with the AMF0 table. A reference has 16 bits for the index, so a
// container numbered above 65535 is written in full each time, under a new index.
bool AmfWriter::writeAmf0Reference(const AmfValue &value)
{
    const void *id = value.containerIdentity();
    if (const auto it = m_amf0Objects.constFind(id); it != m_amf0Objects.cend() && *it <= 0xFFFF) {
        writeU8(Amf0Marker::Reference);
        writeU16(static_cast<quint16>(*it));
        return true;
    }
    m_amf0Objects.insert(id, m_amf0ObjectCount++);
    return false;
}

void AmfWriter::writeAmf0Members(const QList<AmfMember> &members)
{
    for (const AmfMember &m : members) {
        writeUtf8(m.name);
        writeAmf0(m.value);
    }
    // An empty name and ObjectEnd, the bytes 00 00 09, which readAmf0Members() looks for.
    writeU16(0);
    writeU8(Amf0Marker::ObjectEnd);
}

void AmfWriter::writeAmf0(const AmfValue &value)
{
    using Type = AmfValue::Type;
    switch (value.type()) {
    case Type::Undefined:
        writeU8(Amf0Marker::Undefined);
        return;
    case Type::Null:
        writeU8(Amf0Marker::Null);
        return;
    case Type::Bool:
        writeU8(Amf0Marker::Boolean);
        writeU8(value.toBool() ? 1 : 0);
        return;
    // This path has no integer form, so an integer goes out as a double and reads back as one.
    case Type::Integer:
    case Type::Double:
        writeU8(Amf0Marker::Number);
        writeDouble(value.toDouble());
        return;
    case Type::String: {
        const QByteArray utf8 = value.toString().toUtf8();
        // The length in UTF-8 bytes decides the marker: 65535 still fits the short form, and one
        // byte more needs the 32-bit length.
        if (utf8.size() <= 0xFFFF) {
            writeU8(Amf0Marker::String);
            writeU16(static_cast<quint16>(utf8.size()));
        } else {
            writeU8(Amf0Marker::LongString);
            writeU32(static_cast<quint32>(utf8.size()));
        }
        m_bytes.append(utf8);
        return;
    }
    case Type::XmlDocument: {
        const QByteArray utf8 = value.toString().toUtf8();
        writeU8(Amf0Marker::XmlDocument);
        writeU32(static_cast<quint32>(utf8.size()));
        m_bytes.append(utf8);
        return;
    }
    case Type::Date:
        writeU8(Amf0Marker::Date);
        writeDouble(value.dateMsecs());
        writeU16(0);
        return;
    case Type::Array:
        if (writeAmf0Reference(value))
            return;
        // A strict array has no place for names. With named entries present, the elements get
        // their positions as names: two elements and an entry x become 0, 1 and x with a count of
        // 3.
        if (value.associative().isEmpty()) {
            writeU8(Amf0Marker::StrictArray);
            writeU32(static_cast<quint32>(value.elements().size()));
            for (const AmfValue &e : value.elements())
                writeAmf0(e);
        } else {
            writeU8(Amf0Marker::EcmaArray);
            writeU32(static_cast<quint32>(value.elements().size() + value.associative().size()));
            QList<AmfMember> members;
            members.reserve(value.elements().size() + value.associative().size());
            for (qsizetype i = 0; i < value.elements().size(); ++i)
                members.append({QString::number(i), value.elements()[i]});
            members.append(value.associative());
            writeAmf0Members(members);
        }
        return;
    case Type::Object:
        if (writeAmf0Reference(value))
            return;
        if (value.className().isEmpty()) {
            writeU8(Amf0Marker::Object);
        } else {
            writeU8(Amf0Marker::TypedObject);
            writeUtf8(value.className());
        }
        writeAmf0Members(value.members());
        return;
    default:
        // XML, byte arrays, externalizables, vectors and dictionaries exist in AMF3 only.
        writeAmf0SwitchToAmf3(value);
        return;
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Runs one read on a new reader and gives the value out only if finish() agrees, so a good value
// followed by stray bytes yields nullopt and an error.
template<typename Read>
std::optional<AmfValue> decodeWhole(QByteArrayView bytes, QString *error, AmfLimits limits,
                                    Read read)
{
    AmfReader reader(bytes, limits);
    AmfValue value = read(reader);
    if (!reader.finish(error))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<AmfValue> Amf::decodeAmf3(QByteArrayView bytes, QString *error, AmfLimits limits)
{
    return decodeWhole(bytes, error, limits, [](AmfReader &r) { return r.readAmf3(); });
}

std::optional<AmfValue> Amf::decodeAmf0(QByteArrayView bytes, QString *error, AmfLimits limits)
{
    return decodeWhole(bytes, error, limits, [](AmfReader &r) { return r.readAmf0(); });
}

// With a new writer the indices start at zero, so the result can be decoded by itself and refers
// to nothing written earlier.
QByteArray Amf::encodeAmf3(const AmfValue &value)
{
    AmfWriter writer;
    writer.writeAmf3(value);
    return writer.takeBytes();
}

QByteArray Amf::encodeAmf0(const AmfValue &value)
{
    AmfWriter writer;
    writer.writeAmf0(value);
    return writer.takeBytes();
}
