/*
 * Builds, reads, compares and prints AMF values. Scalars, text and bytes sit inside the AmfValue
 * itself, while a container lives in a body behind a shared pointer, so copies share it. Factories
 * add up their children's size and depth, move the contents into a body and hand it over as const.
 * Accessors use the type tag to cast the body back to its real struct and return references into
 * it, or to file-wide empty constants when the kind does not match. References into a body are
 * valid only while some value still holds it.
 */
#include "wire/amf/AmfValue.h"

#include <QDebug>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

/// Counts a child in its container's body.
void account(AmfComposite &body, const AmfValue &child)
{
    // A scalar child adds 1 and has depth 0, while a container starts at size 1 and depth 1. An
    // array of two integers thus has size 3 and depth 1, and an array holding that array twice has
    // size 7 and depth 2.
    body.expandedSize += child.expandedSize();
    body.depth = std::max(body.depth, child.depth() + 1);
}

} // namespace

// The shared body of each kind of container; immutable once its value is built. Small bodies
// are quick to allocate and to free.
namespace {

/// An object read from the wire keeps the names of its sealed members as the list its class's
/// traits hold, shared by every object of the class, beside its own values: the list of its
/// members is made only for whoever asks for it. An object built from members keeps those.
struct ObjectBody : AmfComposite
{
    QString className;
    // Members at indexes below this are sealed, the rest dynamic. It is set in both forms, as a
    // listed body has no other record of the split.
    qsizetype sealedCount = 0;
    bool listed = false; // built from members: `members` holds them all, and nothing else does
    QList<QString> sealedNames;
    QList<AmfValue> sealedValues;
    QList<AmfMember> dynamicMembers;
    // Copies of a value in different threads may share one body, so the first call of list() fills
    // `members` under this flag. Both are mutable because the body is const by then.
    mutable std::once_flag listing;
    mutable QList<AmfMember> members; // sealed ones first

    qsizetype count() const
    {
        // An unlisted body adds up its two lists, since `members` may not be filled yet; list()
        // itself depends on this.
        return listed ? members.size() : sealedValues.size() + dynamicMembers.size();
    }
    const QString &name(qsizetype i) const
    {
        if (listed)
            return members.at(i).name;
        // With 2 sealed and 3 dynamic members, index 3 is dynamicMembers.at(1). The index must be
        // from 0 to count() - 1.
        return i < sealedCount ? sealedNames.at(i) : dynamicMembers.at(i - sealedCount).name;
    }
    const AmfValue &value(qsizetype i) const
    {
        if (listed)
            return members.at(i).value;
        return i < sealedCount ? sealedValues.at(i) : dynamicMembers.at(i - sealedCount).value;
    }
    const QList<AmfMember> &list() const
    {
        if (!listed) {
            // `listed` stays false after the fill, so count(), name() and value() go on reading
            // the separate lists and never touch `members` while another thread fills it.
            std::call_once(listing, [this] {
                members.reserve(count());
                for (qsizetype i = 0; i < count(); ++i)
                    members.emplaceBack(name(i), value(i));
            });
        }
        return members;
    }
    /// The member named `name`; null when missing.
    const AmfValue *find(QStringView wanted) const
    {
        // The scan follows member order and is case-sensitive. With duplicate names the first one
        // wins, so a sealed member hides a dynamic one of the same name.
        for (qsizetype i = 0; i < count(); ++i) {
            if (name(i) == wanted)
                return &value(i);
        }
        return nullptr;
    }
};

/// Arrays and vectors of objects.
struct ArrayBody : AmfComposite
{
    QList<AmfValue> elements;
    QList<AmfMember> associative;
    QString className; // the vector's element type
};

struct ExternalBody : AmfComposite
{
    QString className;
    AmfValue external;
};

// T has to agree with the value's type tag, because body() casts without checking: qint32 for
// VectorInt, quint32 for VectorUInt, double for VectorDouble.
template<typename T> struct NumbersBody : AmfComposite
{
    QList<T> values;
};

// A plain list of pairs, since a key can be any AmfValue. Entries keep the order they were given
// in, and duplicate keys are not merged.
struct DictionaryBody : AmfComposite
{
    QList<std::pair<AmfValue, AmfValue>> entries;
};

} // namespace

namespace {

// Accessors return references, so the answer for a wrong kind or a missing name must outlive the
// call. These constants serve as that answer.
const AmfValue undefinedValue;
const QString emptyString;
const QByteArray emptyBytes;
const QList<AmfValue> emptyValues;
const QList<AmfMember> emptyMembers;
const QList<qint32> emptyInts;
const QList<quint32> emptyUInts;
const QList<double> emptyDoubles;
const QList<std::pair<AmfValue, AmfValue>> emptyEntries;

} // namespace

AmfValue AmfValue::fromNumber(double value)
{
    // 5.0 becomes the integer 5, while 5.5 and 268435456.0, one past IntegerMax, stay doubles. NaN
    // fails the first test because it equals nothing, and infinities fail the range. Negative zero
    // stays a double, as an integer would lose its sign.
    if (std::trunc(value) == value && value >= IntegerMin && value <= IntegerMax &&
        !(value == 0 && std::signbit(value)))
        return integer(static_cast<qint32>(value));
    return number(value);
}

// The number is stored as given, NaN and huge values included; toDateTime() is where those are
// turned away.
AmfValue AmfValue::date(double msecsSinceEpoch)
{
    return AmfValue(Type::Date, {.d = msecsSinceEpoch});
}

// Only the instant is kept. The time zone of `value` is dropped, and toDateTime() answers in UTC.
AmfValue AmfValue::date(const QDateTime &value)
{
    return date(static_cast<double>(value.toMSecsSinceEpoch()));
}

AmfValue AmfValue::xml(const QString &value)
{
    return withText(Type::Xml, value);
}

AmfValue AmfValue::xmlDocument(const QString &value)
{
    return withText(Type::XmlDocument, value);
}

AmfValue AmfValue::byteArray(const QByteArray &value)
{
    // A default value holds a plain scalar, so nothing needs destroying before the QByteArray is
    // constructed in the union. m_payload must name the union member that was built, because
    // copying and release() choose by it.
    AmfValue v;
    v.m_type = Type::ByteArray;
    v.m_payload = Payload::Bytes;
    new (&v.m_bytes) QByteArray(value);
    return v;
}

// `type` must match the body's real struct, since accessors cast by it, and `composite` must not
// be null, since they dereference it untested. From here on the body is held as const.
AmfValue AmfValue::withComposite(Type type, std::shared_ptr<const AmfComposite> composite)
{
    AmfValue v;
    v.m_type = type;
    v.m_payload = Payload::Composite;
    new (&v.m_composite) std::shared_ptr<const AmfComposite>(std::move(composite));
    return v;
}

AmfValue AmfValue::array(QList<AmfValue> dense, QList<AmfMember> associative)
{
    auto c = std::make_shared<ArrayBody>();
    // Children are counted before the lists are moved into the body. Of the associative entries
    // only the values count, not the names.
    for (const AmfValue &e : dense)
        account(*c, e);
    for (const AmfMember &m : associative)
        account(*c, m.value);
    c->elements = std::move(dense);
    c->associative = std::move(associative);
    return withComposite(Type::Array, std::move(c));
}

AmfValue AmfValue::typedObject(const QString &className, QList<AmfMember> sealed)
{
    return object(className, std::move(sealed), {}, false);
}

// All the members go in as dynamic ones, so sealedCount() is 0.
AmfValue AmfValue::anonymousObject(QList<AmfMember> members)
{
    return object({}, {}, std::move(members), true);
}

namespace {

std::shared_ptr<ObjectBody> objectBody(const QString &className, qsizetype sealedCount,
                                       bool dynamic)
{
    auto c = std::make_shared<ObjectBody>();
    c->className = className;
    c->sealedCount = sealedCount;
    c->flag = dynamic;
    return c;
}

} // namespace

AmfValue AmfValue::object(const QString &className, QList<AmfMember> sealed,
                          QList<AmfMember> dynamicMembers, bool dynamic)
{
    Q_ASSERT(dynamic || dynamicMembers.isEmpty());
    // The number of sealed members is taken here, before the list is moved away and the dynamic
    // members are appended to it.
    auto c = objectBody(className, sealed.size(), dynamic);
    c->listed = true;
    c->members = std::move(sealed);
    if (!dynamicMembers.isEmpty())
        c->members.append(std::move(dynamicMembers));
    for (const AmfMember &m : std::as_const(c->members))
        account(*c, m.value);
    return withComposite(Type::Object, std::move(c));
}

AmfValue AmfValue::object(const QString &className, const QList<QString> &sealedNames,
                          QList<AmfValue> sealedValues, QList<AmfMember> dynamicMembers,
                          bool dynamic)
{
    // Names and values are paired by index, so both lists must have the same length. Asserts check
    // this only in builds that enable them.
    Q_ASSERT(sealedNames.size() == sealedValues.size());
    Q_ASSERT(dynamic || dynamicMembers.isEmpty());
    auto c = objectBody(className, sealedValues.size(), dynamic);
    // Copying a QList shares its data, so objects built from the same list of names hold one set
    // of strings between them.
    c->sealedNames = sealedNames;
    // as_const keeps the loop from detaching the list, which would copy its data if it is shared.
    for (const AmfValue &v : std::as_const(sealedValues))
        account(*c, v);
    for (const AmfMember &m : std::as_const(dynamicMembers))
        account(*c, m.value);
    c->sealedValues = std::move(sealedValues);
    c->dynamicMembers = std::move(dynamicMembers);
    return withComposite(Type::Object, std::move(c));
}

AmfValue AmfValue::externalizable(const QString &className, AmfValue data)
{
    auto c = std::make_shared<ExternalBody>();
    c->className = className;
    account(*c, data);
    c->external = std::move(data);
    return withComposite(Type::Externalizable, std::move(c));
}

// Two containers are made, the array and its wrapper, and both count: 3 integers give an array of
// size 4, so the result has size 5 and depth 2.
AmfValue AmfValue::arrayCollection(QList<AmfValue> elements)
{
    return externalizable(ArrayCollectionClass, array(std::move(elements)));
}

namespace {

// The three vectors of numbers differ only in the type of their elements.
template<typename T> std::shared_ptr<AmfComposite> numberVector(QList<T> values, bool fixed)
{
    auto c = std::make_shared<NumbersBody<T>>();
    // The elements are plain numbers, not AmfValues, so their count is added in one step, before
    // the move empties the list. A thousand numbers give size 1001, and the depth stays 1.
    c->expandedSize += values.size();
    c->values = std::move(values);
    c->flag = fixed;
    return c;
}

} // namespace

AmfValue AmfValue::vectorInt(QList<qint32> values, bool fixed)
{
    return withComposite(Type::VectorInt, numberVector(std::move(values), fixed));
}

AmfValue AmfValue::vectorUInt(QList<quint32> values, bool fixed)
{
    return withComposite(Type::VectorUInt, numberVector(std::move(values), fixed));
}

AmfValue AmfValue::vectorDouble(QList<double> values, bool fixed)
{
    return withComposite(Type::VectorDouble, numberVector(std::move(values), fixed));
}

AmfValue AmfValue::vectorObject(const QString &typeName, QList<AmfValue> values, bool fixed)
{
    auto c = std::make_shared<ArrayBody>();
    for (const AmfValue &e : values)
        account(*c, e);
    c->className = typeName;
    c->elements = std::move(values);
    c->flag = fixed;
    return withComposite(Type::VectorObject, std::move(c));
}

AmfValue AmfValue::dictionary(QList<std::pair<AmfValue, AmfValue>> entries, bool weakKeys)
{
    auto c = std::make_shared<DictionaryBody>();
    // A key may itself be a container, so it counts just as its value does. Two entries of scalars
    // give size 5 and depth 1.
    for (const auto &[key, value] : entries) {
        account(*c, key);
        account(*c, value);
    }
    c->entries = std::move(entries);
    c->flag = weakKeys;
    return withComposite(Type::Dictionary, std::move(c));
}

qint32 AmfValue::toInt() const
{
    if (m_type == Type::Integer)
        return m_scalar.i;
    // Converting an out-of-range double to an integer is undefined behaviour, hence the tests
    // before the cast. 3.9 gives 3 and -3.9 gives -3, while 3e9, NaN and the infinities give 0.
    if (m_type == Type::Double && std::isfinite(m_scalar.d) && m_scalar.d >= INT32_MIN &&
        m_scalar.d <= INT32_MAX)
        return static_cast<qint32>(m_scalar.d);
    return 0;
}

double AmfValue::dateMsecs() const
{
    // A Double keeps its number in the same union field, so the type decides whether it is a date.
    return m_type == Type::Date ? m_scalar.d : 0;
}

QDateTime AmfValue::toDateTime() const
{
    // Beyond what QDateTime holds (and what a qint64 holds) there is no date to give.
    constexpr double LimitMsecs = 8.64e15; // ±100 million days, ECMAScript's date range
    // The comparison is negated so that NaN, for which it is false, also gives an invalid
    // QDateTime. Past this test the cast to qint64 cannot overflow; it drops any fraction of a
    // millisecond.
    if (m_type != Type::Date || !(std::fabs(m_scalar.d) <= LimitMsecs))
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(m_scalar.d), QTimeZone::utc());
}

const QByteArray &AmfValue::toByteArray() const
{
    return m_payload == Payload::Bytes ? m_bytes : emptyBytes;
}

namespace {

// The cast is unchecked, so the caller must first know from m_type that the body really is a
// `Body`.
template<typename Body> const Body &body(const std::shared_ptr<const AmfComposite> &composite)
{
    return static_cast<const Body &>(*composite);
}

} // namespace

const QList<AmfValue> &AmfValue::elements() const
{
    // Both kinds are built on ArrayBody, so one cast serves them.
    if (m_type == Type::Array || m_type == Type::VectorObject)
        return body<ArrayBody>(m_composite).elements;
    return emptyValues;
}

const QList<AmfMember> &AmfValue::associative() const
{
    return m_type == Type::Array ? body<ArrayBody>(m_composite).associative : emptyMembers;
}

const QList<AmfMember> &AmfValue::members() const
{
    // On an object built from separate names and values, the first call makes the list and the
    // body keeps it from then on.
    return m_type == Type::Object ? body<ObjectBody>(m_composite).list() : emptyMembers;
}

qsizetype AmfValue::memberCount() const
{
    return m_type == Type::Object ? body<ObjectBody>(m_composite).count() : 0;
}

// The type is not tested here, nor in memberValue(): the value must be an Object, or the cast
// reads a body of another kind.
const QString &AmfValue::memberName(qsizetype i) const
{
    return body<ObjectBody>(m_composite).name(i);
}

const AmfValue &AmfValue::memberValue(qsizetype i) const
{
    return body<ObjectBody>(m_composite).value(i);
}

qsizetype AmfValue::sealedCount() const
{
    return m_type == Type::Object ? body<ObjectBody>(m_composite).sealedCount : 0;
}

bool AmfValue::isDynamic() const
{
    // The same flag means "fixed" in a vector and "weak keys" in a dictionary, so the type must be
    // tested with it.
    return m_type == Type::Object && m_composite->flag;
}

const QString &AmfValue::className() const
{
    switch (m_type) {
    case Type::Object:
        return body<ObjectBody>(m_composite).className;
    case Type::Externalizable:
        return body<ExternalBody>(m_composite).className;
    case Type::VectorObject:
        return body<ArrayBody>(m_composite).className;
    // A plain Array also has a className in its body, but it is never set, so it is answered here
    // with the others that have no name.
    default:
        return emptyString;
    }
}

const AmfValue &AmfValue::value(QStringView name) const
{
    if (m_type == Type::Object) {
        const AmfValue *found = body<ObjectBody>(m_composite).find(name);
        return found ? *found : undefinedValue;
    }
    // associative() is empty for anything but an Array, so other kinds skip the loop and give
    // undefined.
    for (const AmfMember &m : associative()) {
        if (m.name == name)
            return m.value;
    }
    return undefinedValue;
}

// Tells a missing name from a member whose value is undefined, which value() answers alike.
bool AmfValue::contains(QStringView name) const
{
    if (m_type == Type::Object)
        return body<ObjectBody>(m_composite).find(name) != nullptr;
    const QList<AmfMember> &list = associative();
    return std::any_of(list.cbegin(), list.cend(),
                       [name](const AmfMember &m) { return m.name == name; });
}

const AmfValue &AmfValue::externalData() const
{
    return m_type == Type::Externalizable ? body<ExternalBody>(m_composite).external
                                          : undefinedValue;
}

const QList<qint32> &AmfValue::intVector() const
{
    return m_type == Type::VectorInt ? body<NumbersBody<qint32>>(m_composite).values : emptyInts;
}

const QList<quint32> &AmfValue::uintVector() const
{
    return m_type == Type::VectorUInt ? body<NumbersBody<quint32>>(m_composite).values : emptyUInts;
}

const QList<double> &AmfValue::doubleVector() const
{
    return m_type == Type::VectorDouble ? body<NumbersBody<double>>(m_composite).values
                                        : emptyDoubles;
}

bool AmfValue::isFixedVector() const
{
    switch (m_type) {
    case Type::VectorInt:
    case Type::VectorUInt:
    case Type::VectorDouble:
    case Type::VectorObject:
        // Scalars have no composite to read, so the flag is touched only for the four vector
        // kinds.
        return m_composite->flag;
    default:
        return false;
    }
}

const QList<std::pair<AmfValue, AmfValue>> &AmfValue::dictionaryEntries() const
{
    return m_type == Type::Dictionary ? body<DictionaryBody>(m_composite).entries : emptyEntries;
}

bool AmfValue::hasWeakKeys() const
{
    return m_type == Type::Dictionary && m_composite->flag;
}

bool AmfValue::isSameContainer(const AmfValue &other) const
{
    // Compares the addresses of the bodies, not their contents. Two arrays built separately from
    // equal elements are equal under ==, yet are not the same container.
    return m_payload == Payload::Composite && other.m_payload == Payload::Composite &&
           m_composite == other.m_composite;
}

bool operator==(const AmfValue &a, const AmfValue &b)
{
    using Type = AmfValue::Type;
    // No conversion takes place between types: Integer 1 differs from Double 1.0, and a String
    // from an Xml with the same text.
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case Type::Undefined:
    case Type::Null:
        return true;
    case Type::Bool:
        return a.m_scalar.b == b.m_scalar.b;
    case Type::Integer:
        return a.m_scalar.i == b.m_scalar.i;
    case Type::Double:
    case Type::Date:
        // NaN equals NaN here: values compare as wire contents, not as arithmetic.
        return a.m_scalar.d == b.m_scalar.d ||
               (std::isnan(a.m_scalar.d) && std::isnan(b.m_scalar.d));
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument:
        return a.m_text == b.m_text;
    case Type::ByteArray:
        return a.m_bytes == b.m_bytes;
    // The types left over are all containers, so m_composite is the active union member from here
    // on.
    default:
        break;
    }
    // Two references to one container are settled here without walking the tree.
    if (a.m_composite == b.m_composite)
        return true;
    if (a.m_type == Type::Object) {
        // Checking the counts first makes every index in the loop below valid for both objects.
        if (a.className() != b.className() || a.isDynamic() != b.isDynamic() ||
            a.sealedCount() != b.sealedCount() || a.memberCount() != b.memberCount())
            return false;
        // Members are compared by position, so the same members in another order make unequal
        // objects. Going one by one lets a listed body be compared with an unlisted one and avoids
        // building either's list.
        for (qsizetype i = 0; i < a.memberCount(); ++i) {
            if (a.memberName(i) != b.memberName(i) || a.memberValue(i) != b.memberValue(i))
                return false;
        }
        return true;
    }
    // Every accessor below answers for its own kind only: comparing them all compares the
    // bodies, whatever their kind.
    return a.m_composite->flag == b.m_composite->flag && a.className() == b.className() &&
           a.elements() == b.elements() && a.associative() == b.associative() &&
           a.externalData() == b.externalData() && a.intVector() == b.intVector() &&
           a.uintVector() == b.uintVector() && a.doubleVector() == b.doubleVector() &&
           a.dictionaryEntries() == b.dictionaryEntries();
}

QString AmfValue::typeName(Type type)
{
    // There is no default case, so compilers that check switches over enums can report a type
    // added without a name. A number outside the enum gives an empty string.
    switch (type) {
    case Type::Undefined:
        return QStringLiteral("undefined");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return QStringLiteral("bool");
    case Type::Integer:
        return QStringLiteral("integer");
    case Type::Double:
        return QStringLiteral("double");
    case Type::String:
        return QStringLiteral("string");
    case Type::Date:
        return QStringLiteral("date");
    case Type::Xml:
        return QStringLiteral("xml");
    case Type::XmlDocument:
        return QStringLiteral("xmldocument");
    case Type::ByteArray:
        return QStringLiteral("bytearray");
    case Type::Array:
        return QStringLiteral("array");
    case Type::Object:
        return QStringLiteral("object");
    case Type::Externalizable:
        return QStringLiteral("externalizable");
    case Type::VectorInt:
        return QStringLiteral("vector<int>");
    case Type::VectorUInt:
        return QStringLiteral("vector<uint>");
    case Type::VectorDouble:
        return QStringLiteral("vector<double>");
    case Type::VectorObject:
        return QStringLiteral("vector<object>");
    case Type::Dictionary:
        return QStringLiteral("dictionary");
    }
    return {};
}

QDebug operator<<(QDebug debug, const AmfValue &value)
{
    // Restores the caller's stream settings on return. Nested values come back through this
    // operator, and each call has its own saver.
    QDebugStateSaver saver(debug);
    debug.nospace();
    using Type = AmfValue::Type;
    switch (value.type()) {
    case Type::Undefined:
    case Type::Null:
        return debug << AmfValue::typeName(value.type());
    case Type::Bool:
        return debug << (value.toBool() ? "true" : "false");
    case Type::Integer:
        return debug << value.toInt();
    case Type::Double:
        // The suffix tells the types apart: the integer 42 prints as 42, the double as 42d.
        return debug << value.toDouble() << "d";
    case Type::String:
        return debug << value.toString();
    case Type::Date:
        // A date beyond the range of toDateTime() prints as an invalid QDateTime; its raw
        // milliseconds are not shown.
        return debug << "date(" << value.toDateTime() << ")";
    case Type::Xml:
    case Type::XmlDocument:
        return debug << AmfValue::typeName(value.type()) << "(" << value.toString() << ")";
    case Type::ByteArray:
        return debug << value.toByteArray();
    case Type::Array:
        debug << "[";
        // Elements are printed recursively, so the output follows the full nesting, and a
        // container shared in several places is printed at each of them.
        for (const AmfValue &e : value.elements())
            debug << e << ", ";
        for (const AmfMember &m : value.associative())
            debug << m.name << ": " << m.value << ", ";
        return debug << "]";
    case Type::Object:
        debug << value.className() << "{";
        // Printing goes through members(), so it can make the object build its member list.
        for (const AmfMember &m : value.members())
            debug << m.name << ": " << m.value << ", ";
        return debug << "}";
    case Type::Externalizable:
        return debug << value.className() << "(" << value.externalData() << ")";
    case Type::VectorInt:
        return debug << value.intVector();
    case Type::VectorUInt:
        return debug << value.uintVector();
    case Type::VectorDouble:
        return debug << value.doubleVector();
    case Type::VectorObject:
        return debug << "vector<" << value.className() << ">" << value.elements();
    case Type::Dictionary:
        debug << "dictionary{";
        for (const auto &[k, v] : value.dictionaryEntries())
            debug << k << ": " << v << ", ";
        return debug << "}";
    }
    return debug;
}
