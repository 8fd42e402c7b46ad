#pragma once

#include "wire/amf/AmfValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <deque>
#include <optional>

/// Bounds applied to every decode: what hostile bytes may make the reader build.
struct AmfLimits
{
    /// Nesting of containers, references included (a reference adds its target's depth).
    int maxDepth = 64;
    /// Values in the tree once every reference is expanded: stops reference bombs.
    qsizetype maxExpandedSize = 1 << 20;
};

/// How an AMF0 context (a packet header or message body) carries its value.
enum class AmfEncoding : quint8
{
    Amf0,          // plain AMF0 (values AMF0 cannot hold switch to AMF3 on their own)
    Amf3,          // the AMF3 switch (0x11), then the value in AMF3
    Amf3Arguments, // an AMF0 strict array whose elements each switch to AMF3 (Flex calls)
};

/// The markers of AMF3 values.
namespace Amf3Marker {
enum : quint8
{
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUInt = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};
} // namespace Amf3Marker

/// Reads AMF0 and AMF3 values from a byte buffer, with their reference tables.
///
/// The first fault stops the reader: every later read returns undefined and `error()` says why.
/// Counts and lengths are checked against the bytes left before anything is allocated.
class AmfReader
{
public:
    explicit AmfReader(QByteArrayView data, AmfLimits limits = {});
    virtual ~AmfReader() = default;
    AmfReader(const AmfReader &) = delete;
    AmfReader &operator=(const AmfReader &) = delete;

    AmfValue readAmf0();
    /// Also tells how the value was carried.
    AmfValue readAmf0(AmfEncoding *encoding);
    AmfValue readAmf3();
    /// Forgets the AMF0 and AMF3 reference tables (each packet header and body starts afresh).
    void resetReferences();

    // Raw fields of the packet layer.
    quint8 readU8()
    {
        if (m_pos < m_end)
            return static_cast<quint8>(m_data[m_pos++]);
        failTruncated();
        return 0;
    }
    quint16 readU16();
    quint32 readU32();
    /// An AMF0 UTF-8 string with a 16-bit length (no marker).
    QString readUtf8();

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    void fail(const QString &message);
    /// True when all went well and every byte was used; else the error goes to `*error`.
    bool finish(QString *error);

protected:
    /// A class's traits as the table keeps them: every object of the class uses the one entry.
    struct Traits
    {
        QString className;
        QList<QString> sealed;
        bool dynamic = false;
        bool externalizable = false;
    };

    AmfValue readAmf3Value(int depth);
    /// The rest of an AMF3 value once its marker is read.
    AmfValue readAmf3Marker(quint8 marker, int depth);
    /// The traits of an object whose inline header is `header` (read inline, or the entry it
    /// refers to): their index in the table, or -1 after a fault.
    qsizetype readTraits(quint32 header);
    const Traits &traits(qsizetype index) const { return m_traits[index]; }
    /// Traits a subclass has read itself, as readTraits would have left them, with their names
    /// already in the string table: their index.
    qsizetype addTraits(const Traits &traits)
    {
        m_traits.push_back(traits);
        return qsizetype(m_traits.size()) - 1;
    }
    /// The rest of an object once its traits are known.
    AmfValue readAmf3Members(const Traits &traits, int depth);
    QString readAmf3String();
    /// The string table's entry `index`, or nullptr after a fault (a bad index is one).
    const QString *stringReference(quint32 index);
    qsizetype stringCount() const { return m_stringCount; }
    /// A string a subclass reads and keeps itself takes its place in the table as a null entry,
    /// which no string read here is (only strings that are not empty are entries); a reference
    /// to it asks heldString. The entry is stored only once a string read here follows it.
    void holdStringSlot() { ++m_stringCount; }
    void addString(QString text)
    {
        if (m_storedStrings < m_stringCount) {
            m_strings.resize(m_stringCount);
            m_storedStrings = m_stringCount;
        }
        m_strings.push_back(std::move(text));
        m_storedStrings = ++m_stringCount;
    }
    /// The string a subclass keeps for table entry `index`.
    virtual QString heldString(quint32 index);
    /// The next `length` bytes of the input; empty after a fault.
    QByteArrayView readBytes(qsizetype length);
    /// What is left to read, without reading it.
    QByteArrayView unread() const
    {
        return m_pos < m_end ? m_data.sliced(m_pos, m_end - m_pos) : QByteArrayView();
    }
    /// The 29-bit integer after its marker, sign-extended.
    qint32 readAmf3Integer()
    {
        const quint32 u = readU29();
        return (u & 0x10000000u) ? static_cast<qint32>(u) - (1 << 29) : static_cast<qint32>(u);
    }
    quint32 readU29()
    {
        // Most of a reply's headers and lengths fit one byte.
        if (m_pos < m_end && !(m_data[m_pos] & 0x80))
            return static_cast<quint8>(m_data[m_pos++]);
        return readLongU29();
    }
    bool checkCount(quint64 count, qsizetype minBytesEach);
    bool checkDepth(int depth);
    const AmfLimits &limits() const { return m_limits; }

    /// A reader that reads some objects into values of its own keeps their slots in the object
    /// table with the key it files them under: an integer, which no entry the table gets from
    /// here ever is. A reference to one from a value read here fails, having no value to give.
    qsizetype holdObjectSlot(qint32 key)
    {
        // Built in its place: a value built aside and then moved makes the processor wait for
        // bytes it has just stored.
        AmfValue *slot = &m_objects.emplace_back();
        slot->~AmfValue();
        new (slot) AmfValue(AmfValue::integer(key));
        return qsizetype(m_objects.size()) - 1;
    }
    /// The entry a reference to object `index` stands for: undefined for an object still being
    /// read (a loop), null past the table's end; a held slot's key as an integer.
    const AmfValue &objectEntry(quint32 index) const
    {
        static const AmfValue past = AmfValue::null();
        return index < m_objects.size() ? m_objects[index] : past;
    }

private:
    AmfValue readAmf0Marker(quint8 marker, int depth);
    AmfValue readAmf0Value(int depth);
    AmfValue readAmf0Members(int depth, const QString &className, bool ecma);
    AmfValue readAmf0StrictArray(int depth, bool *allSwitched = nullptr);
    /// Reads a value straight into the place of an undefined one: built there, not moved
    /// there (a value just built and copied at once makes the processor wait for its bytes).
    void readInto(AmfValue *slot, int depth);
    AmfValue readAmf3Array(int depth);
    AmfValue readAmf3Object(int depth);
    AmfValue readAmf3Vector(quint8 marker, int depth);
    AmfValue readAmf3Dictionary(int depth);
    AmfValue readAmf3Bytes(quint8 marker);
    quint32 readLongU29();
    void failTruncated();
    template<typename T> T readBigEndian();
    double readDouble();
    QString readUtf8(qsizetype length);
    bool take(qsizetype count)
    {
        if (count >= 0 && count <= m_end - m_pos)
            return true;
        failTruncated();
        return false;
    }
    /// A reference or inline header: false after a fault or for a reference (then `*ref` is set).
    bool readInlineHeader(quint32 *header, AmfValue *ref);
    AmfValue checked(AmfValue value);
    /// Containers, dates, byte arrays and XML: never undefined, so an undefined entry is a slot
    /// reserved for a value still being read, and a reference to it is a loop.
    using ObjectTable = std::deque<AmfValue>;
    static qsizetype reserve(ObjectTable &table);
    AmfValue fill(ObjectTable &table, qsizetype slot, AmfValue value);
    /// The value a reference stands for; undefined after a fault.
    AmfValue resolve(const ObjectTable &table, quint32 index, const char *kind);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    /// The end of what may still be read: the data's, or the position of the first fault.
    qsizetype m_end = 0;
    AmfLimits m_limits;
    QString m_error;
    // The tables grow by small blocks: never asking for a large one spares the allocator the
    // merging of every small block freed before that a large request makes it do first, which
    // costs more than a page's reading. Their entries never move, so traits are used in place.
    ObjectTable m_amf0Objects;
    std::deque<QString> m_strings;
    // The table's size, and m_strings.size() (which a deque works out at some cost): the held
    // entries past it are not stored.
    qsizetype m_stringCount = 0;
    qsizetype m_storedStrings = 0;
    ObjectTable m_objects;
    std::deque<Traits> m_traits;
};

/// Writes AMF0 and AMF3 values, with references for strings, traits and shared containers.
class AmfWriter
{
public:
    /// AMF0; the values AMF0 has no form for (integers aside) go through the AMF3 switch.
    void writeAmf0(const AmfValue &value);
    /// The AMF3 switch marker (0x11) then the value in AMF3.
    void writeAmf0SwitchToAmf3(const AmfValue &value);
    /// `value` carried as `encoding` says; Amf3Arguments needs an array without associative part.
    void writeAmf0(const AmfValue &value, AmfEncoding encoding);
    void writeAmf3(const AmfValue &value);
    void resetReferences();

    void writeU8(quint8 value);
    void writeU16(quint16 value);
    void writeU32(quint32 value);
    void writeUtf8(const QString &value);
    void writeRaw(QByteArrayView bytes) { m_bytes.append(bytes); }

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray takeBytes() { return std::exchange(m_bytes, {}); }

private:
    void writeDouble(double value);
    void writeU29(quint32 value);
    void writeAmf3String(const QString &value);
    void writeAmf3Object(const AmfValue &value);
    void writeAmf0Object(const AmfValue &value);
    void writeAmf0Members(const QList<AmfMember> &members);
    /// Writes a reference and returns true when the container was written before.
    bool writeAmf3Reference(const AmfValue &value);
    bool writeAmf0Reference(const AmfValue &value);

    QByteArray m_bytes;
    QHash<QString, qsizetype> m_strings;
    QHash<QString, qsizetype> m_traits;
    qsizetype m_traitsCount = 0;
    QHash<const void *, qsizetype> m_objects;
    qsizetype m_objectCount = 0;
    QHash<const void *, qsizetype> m_amf0Objects;
    qsizetype m_amf0ObjectCount = 0;
};

namespace Amf {

/// One whole value; trailing bytes are an error.
std::optional<AmfValue> decodeAmf3(QByteArrayView bytes, QString *error = nullptr,
                                   AmfLimits limits = {});
std::optional<AmfValue> decodeAmf0(QByteArrayView bytes, QString *error = nullptr,
                                   AmfLimits limits = {});
QByteArray encodeAmf3(const AmfValue &value);
QByteArray encodeAmf0(const AmfValue &value);
/// Writes UTF-8 `bytes` to `out`, which has room for as many units as there are bytes, as
/// QString::fromUtf8 decodes them: the end of what it wrote, or nullptr for text that decoder
/// reads its own way (malformed, or opening with a byte order mark).
char16_t *decodeUtf8(QByteArrayView bytes, char16_t *out);

} // namespace Amf
