/*
 * Turns an AmfValue tree into JSON text and JSON text back into a tree. JsonWriter walks the tree
 * recursively and appends to one byte buffer, passing down a level used for indentation.
 * JsonReader is a recursive descent parser whose methods share one position and one error. The two
 * meet in the reserved keys, which carry class names and associative arrays through JSON. Types
 * JSON lacks do not survive the trip: undefined returns as null, and dates, XML and byte arrays as
 * strings.
 */
#include "wire/amf/AmfJson.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString ClassKey = u"_class"_s;
const QString AssocKey = u"_assoc"_s;
const QString DenseKey = u"_dense"_s;
// The document's own value has depth 0, so 65 nested arrays still parse, while a value inside the
// innermost one, at depth 65, fails.
constexpr int MaxJsonDepth = 64;

class JsonWriter
{
public:
    explicit JsonWriter(bool indented) : m_indented(indented) {}

    void write(const AmfValue &v, int level);
    QByteArray take() { return std::move(m_out); }

private:
    void newline(int level)
    {
        if (!m_indented)
            return;
        m_out += '\n';
        m_out += QByteArray(level, ' ');
    }
    void string(const QString &s);
    void number(double d);
    void members(const QList<AmfMember> &list, const QString &className, int level);
    template<typename List, typename Each> void list(const List &items, int level, Each each);

    bool m_indented;
    QByteArray m_out;
};

void JsonWriter::string(const QString &s)
{
    // Bytes of multi-byte UTF-8 sequences are all >= 0x80, so escaping works byte by byte.
    m_out += '"';
    for (char c : s.toUtf8()) {
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                m_out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
            else
                m_out += c;
        }
    }
    m_out += '"';
}

void JsonWriter::number(double d)
{
    // JSON has no literal for NaN or infinity, so these read back as null.
    if (!std::isfinite(d)) {
        m_out += "null";
        return;
    }
    // Whole values under 1e16 fit a qint64, so the cast is in range, and the added .0 makes the
    // reader return a double: 42 prints as 42.0.
    if (std::trunc(d) == d && std::fabs(d) < 1e16) {
        m_out += QByteArray::number(static_cast<qint64>(d)) + ".0";
        return;
    }
    m_out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

template<typename List, typename Each>
void JsonWriter::list(const List &items, int level, Each each)
{
    m_out += '[';
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i)
            m_out += ',';
        newline(level + 1);
        each(items[i]);
    }
    if (!items.isEmpty())
        newline(level);
    m_out += ']';
}

void JsonWriter::members(const QList<AmfMember> &list, const QString &className, int level)
{
    m_out += '{';
    bool first = true;
    auto key = [&](const QString &name) {
        if (!first)
            m_out += ',';
        first = false;
        newline(level + 1);
        string(name);
        m_out += m_indented ? ": " : ":";
    };
    if (!className.isEmpty()) {
        key(ClassKey);
        string(className);
    }
    for (const AmfMember &m : list) {
        key(m.name);
        write(m.value, level + 1);
    }
    if (!first)
        newline(level);
    m_out += '}';
}

void JsonWriter::write(const AmfValue &v, int level)
{
    using Type = AmfValue::Type;
    switch (v.type()) {
    case Type::Undefined:
    case Type::Null:
        m_out += "null";
        return;
    case Type::Bool:
        m_out += v.toBool() ? "true" : "false";
        return;
    case Type::Integer:
        m_out += QByteArray::number(v.toInt());
        return;
    case Type::Double:
        number(v.toDouble());
        return;
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument:
        string(v.toString());
        return;
    case Type::Date:
        string(v.toDateTime().toString(Qt::ISODateWithMs));
        return;
    case Type::ByteArray:
        string(QString::fromLatin1(v.toByteArray().toBase64()));
        return;
    case Type::Array:
        if (v.associative().isEmpty()) {
            list(v.elements(), level, [&](const AmfValue &e) { write(e, level + 1); });
        } else {
            // Both parts go back through write() as ordinary values. The dense part must be a new
            // array without associative members, since passing `v` itself would enter this branch
            // again without end. An array holding 2 with k set to 1 prints compactly as
            // {"_assoc":{"k":1},"_dense":[2]}.
            const AmfValue assoc = AmfValue::anonymousObject(v.associative());
            const AmfValue dense = AmfValue::array(v.elements());
            members({{AssocKey, assoc}, {DenseKey, dense}}, {}, level);
        }
        return;
    case Type::Object:
        members(v.members(), v.className(), level);
        return;
    case Type::Externalizable:
        members({{u"_external"_s, v.externalData()}}, v.className(), level);
        return;
    case Type::VectorInt:
        list(v.intVector(), level, [&](qint32 e) { m_out += QByteArray::number(e); });
        return;
    case Type::VectorUInt:
        list(v.uintVector(), level, [&](quint32 e) { m_out += QByteArray::number(e); });
        return;
    case Type::VectorDouble:
        list(v.doubleVector(), level, [&](double e) { number(e); });
        return;
    case Type::VectorObject:
        list(v.elements(), level, [&](const AmfValue &e) { write(e, level + 1); });
        return;
    case Type::Dictionary:
        // A dictionary key can be any AMF value, which a JSON object key cannot, so each entry
        // prints as a two-element array of key and value.
        list(v.dictionaryEntries(), level, [&](const std::pair<AmfValue, AmfValue> &e) {
            write(AmfValue::array({e.first, e.second}), level + 1);
        });
        return;
    }
}

/// A small JSON reader: QJsonDocument loses both member order and 42 vs 42.0.
class JsonReader
{
public:
    explicit JsonReader(QByteArrayView text) : m_text(text) {}

    std::optional<AmfValue> document()
    {
        AmfValue v = value(0);
        skipSpace();
        if (m_error.isEmpty() && m_pos != m_text.size())
            fail("trailing characters");
        if (!m_error.isEmpty())
            return std::nullopt;
        return v;
    }
    const QString &error() const { return m_error; }

private:
    // Keeps the first failure only: as the recursion unwinds, outer methods call this again, such
    // as array() missing its bracket after a bad element, and must not hide the cause.
    void fail(const char *what)
    {
        if (m_error.isEmpty())
            m_error = QString::fromLatin1(what) % u" at character "_s % QString::number(m_pos);
    }
    void skipSpace()
    {
        while (m_pos < m_text.size() && QByteArrayView(" \t\r\n").contains(m_text[m_pos]))
            ++m_pos;
    }
    // Skips whitespace even when the character does not match, so another one can be tried at the
    // same token, as array() does with a comma and then the bracket.
    bool consume(char c)
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Matches a prefix and leaves what follows to the caller: nullx gives null, then fails in
    // document() on the trailing x.
    bool literal(QByteArrayView word)
    {
        if (m_text.sliced(m_pos).startsWith(word)) {
            m_pos += word.size();
            return true;
        }
        return false;
    }
    AmfValue value(int depth);
    AmfValue object(int depth);
    AmfValue array(int depth);
    AmfValue number();
    QString string();

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    QString m_error;
};

AmfValue JsonReader::value(int depth)
{
    skipSpace();
    if (depth > MaxJsonDepth) {
        fail("nesting too deep");
        return {};
    }
    if (m_pos >= m_text.size()) {
        fail("unexpected end");
        return {};
    }
    const char c = m_text[m_pos];
    if (c == '{')
        return object(depth);
    if (c == '[')
        return array(depth);
    if (c == '"')
        return AmfValue::string(string());
    if (literal("null"))
        return AmfValue::null();
    if (literal("true"))
        return AmfValue::boolean(true);
    if (literal("false"))
        return AmfValue::boolean(false);
    return number();
}

AmfValue JsonReader::number()
{
    const qsizetype start = m_pos;
    bool fraction = false;
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '.' || c == 'e' || c == 'E')
            fraction = true;
        else if (!(c == '-' || c == '+' || (c >= '0' && c <= '9')))
            break;
        ++m_pos;
    }
    bool ok = false;
    const double d = m_text.sliced(start, m_pos - start).toByteArray().toDouble(&ok);
    if (!ok) {
        fail("invalid value");
        return {};
    }
    // A point or exponent marks a double whatever the value: 42.0 and 1e3 stay doubles, while 42
    // goes to fromNumber, which can make it an integer.
    return fraction ? AmfValue::number(d) : AmfValue::fromNumber(d);
}

// Expects m_pos on the opening quote. Unescaped text is copied in runs, so multi-byte UTF-8
// sequences reach the decoder whole. For ab\ncd, the backslash flushes ab, the newline is
// appended, `run` moves on to c, and the closing quote flushes cd.
QString JsonReader::string()
{
    ++m_pos; // opening quote
    QString out;
    qsizetype run = m_pos; // start of the unescaped UTF-8 run
    auto flush = [&] { out += QString::fromUtf8(m_text.sliced(run, m_pos - run)); };
    while (m_pos < m_text.size() && m_text[m_pos] != '"') {
        if (m_text[m_pos] != '\\') {
            ++m_pos;
            continue;
        }
        flush();
        if (m_pos + 1 >= m_text.size())
            break;
        const char c = m_text[m_pos + 1];
        m_pos += 2;
        switch (c) {
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case 'b':
            out += u'\b';
            break;
        case 'f':
            out += u'\f';
            break;
        case 'u': {
            bool ok = false;
            // With fewer than four bytes left `ok` stays false, so a cut-off escape fails just as
            // bad digits do.
            const uint code = m_pos + 4 <= m_text.size()
                                  ? m_text.sliced(m_pos, 4).toByteArray().toUInt(&ok, 16)
                                  : 0;
            if (!ok) {
                fail("invalid escape");
                return {};
            }
            m_pos += 4;
            out += QChar(static_cast<char16_t>(code)); // surrogate pairs join up in UTF-16
            break;
        }
        default:
            out += QChar::fromLatin1(c);
        }
        run = m_pos;
    }
    if (m_pos >= m_text.size()) {
        fail("unterminated string");
        return {};
    }
    flush();
    ++m_pos; // closing quote
    return out;
}

AmfValue JsonReader::array(int depth)
{
    ++m_pos;
    QList<AmfValue> elements;
    // An empty array needs its own check, because value() would reject the bracket. For the same
    // reason [1,] fails.
    if (consume(']'))
        return AmfValue::array(elements);
    do {
        elements.append(value(depth + 1));
    } while (m_error.isEmpty() && consume(','));
    if (!consume(']'))
        fail("expected ]");
    return AmfValue::array(std::move(elements));
}

AmfValue JsonReader::object(int depth)
{
    ++m_pos;
    QList<AmfMember> members;
    QString className;
    if (!consume('}')) {
        do {
            skipSpace();
            // string() steps over its first byte unchecked, so the quote must be confirmed here.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
                fail("expected a key");
                return {};
            }
            const QString key = string();
            if (!consume(':')) {
                fail("expected :");
                return {};
            }
            AmfValue v = value(depth + 1);
            // The class name leaves the member list wherever it stands in the object, and if the
            // key is repeated the last one counts. Other repeated keys are all kept, in order.
            if (key == ClassKey)
                className = v.toString();
            else
                members.append({key, std::move(v)});
        } while (m_error.isEmpty() && consume(','));
        if (!consume('}'))
            fail("expected }");
    }
    if (!className.isEmpty())
        return AmfValue::typedObject(className, std::move(members));
    // Only the writer's exact shape, two members in this order and no class name, becomes an array
    // again; with a further member or the order swapped it stays an anonymous object.
    if (members.size() == 2 && members[0].name == AssocKey && members[1].name == DenseKey)
        return AmfValue::array(members[1].value.elements(), members[0].value.members());
    return AmfValue::anonymousObject(std::move(members));
}

} // namespace

QByteArray Amf::toJson(const AmfValue &value, bool indented)
{
    JsonWriter writer(indented);
    writer.write(value, 0);
    return writer.take();
}

// `error` may be null and is written only on failure, so a caller must test the result rather than
// the message.
std::optional<AmfValue> Amf::fromJson(QByteArrayView json, QString *error)
{
    JsonReader reader(json);
    std::optional<AmfValue> v = reader.document();
    if (!v && error)
        *error = reader.error();
    return v;
}
