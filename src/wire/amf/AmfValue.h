#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstring>
#include <memory>
#include <utility>

class QDebug;
struct AmfMember;
struct AmfComposite;

/// One AMF0 or AMF3 value. Cheap to copy: containers are shared, immutable once built.
///
/// Integers (AMF3 29-bit "int") and doubles are distinct types: 42 and 42.0 compare unequal.
/// Object members keep their insertion order, sealed ones first. References read from the wire
/// come back as the same shared container, so a writer can send them as references again.
class AmfValue
{
public:
    enum class Type : quint8
    {
        Undefined,
        Null,
        Bool,
        Integer,
        Double,
        String,
        Date,
        Xml,         // AMF3 E4X XML (0x0B)
        XmlDocument, // AMF0 0x0F, AMF3 0x07
        ByteArray,
        Array,          // dense part + ordered associative part (AMF0 strict and ECMA arrays too)
        Object,         // anonymous or typed, sealed members then dynamic ones
        Externalizable, // class alias + the one value its externalised form carries
        VectorInt,
        VectorUInt,
        VectorDouble,
        VectorObject,
        Dictionary,
    };

    /// Range of the AMF3 integer type; whole numbers outside it travel as doubles.
    static constexpr qint32 IntegerMin = -(1 << 28);
    static constexpr qint32 IntegerMax = (1 << 28) - 1;

    static inline const QString ArrayCollectionClass =
        QStringLiteral("flex.messaging.io.ArrayCollection");
    static inline const QString ArrayListClass = QStringLiteral("flex.messaging.io.ArrayList");
    static inline const QString ObjectProxyClass = QStringLiteral("flex.messaging.io.ObjectProxy");

    AmfValue() noexcept {} // undefined
    AmfValue(const AmfValue &other) { copyFrom(other); }
    AmfValue(AmfValue &&other) noexcept { takeFrom(other); }
    AmfValue &operator=(const AmfValue &other)
    {
        if (this != &other) {
            release();
            copyFrom(other);
        }
        return *this;
    }
    AmfValue &operator=(AmfValue &&other) noexcept
    {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~AmfValue() { release(); }

    static AmfValue undefined() { return {}; }
    static AmfValue null() { return AmfValue(Type::Null); }
    static AmfValue boolean(bool value) { return AmfValue(Type::Bool, {.b = value}); }
    static AmfValue integer(qint32 value) { return AmfValue(Type::Integer, {.i = value}); }
    static AmfValue number(double value) { return AmfValue(Type::Double, {.d = value}); }
    /// An integer when `value` is whole and in the AMF3 integer range, else a double.
    static AmfValue fromNumber(double value);
    static AmfValue string(const QString &value) { return withText(Type::String, value); }
    static AmfValue string(QString &&value) { return withText(Type::String, std::move(value)); }
    /// Milliseconds since 1970-01-01 UTC, as on the wire.
    static AmfValue date(double msecsSinceEpoch);
    static AmfValue date(const QDateTime &value);
    static AmfValue xml(const QString &value);
    static AmfValue xmlDocument(const QString &value);
    static AmfValue byteArray(const QByteArray &value);

    static AmfValue array(QList<AmfValue> dense, QList<AmfMember> associative = {});
    /// Sealed members in the given order; the traits are not dynamic.
    static AmfValue typedObject(const QString &className, QList<AmfMember> sealed);
    /// A dynamic object with no sealed member, as a Flex Object or a PHP string-keyed array.
    static AmfValue anonymousObject(QList<AmfMember> members);
    /// The general form: sealed members, then dynamic ones (only allowed when `dynamic`).
    static AmfValue object(const QString &className, QList<AmfMember> sealed,
                           QList<AmfMember> dynamicMembers, bool dynamic);
    /// The same, as a reader builds it: the sealed members' names as the list of the class's
    /// traits, which all its objects share, and their values in the same order.
    static AmfValue object(const QString &className, const QList<QString> &sealedNames,
                           QList<AmfValue> sealedValues, QList<AmfMember> dynamicMembers,
                           bool dynamic);
    static AmfValue externalizable(const QString &className, AmfValue data);
    static AmfValue arrayCollection(QList<AmfValue> elements);
    static AmfValue vectorInt(QList<qint32> values, bool fixed = false);
    static AmfValue vectorUInt(QList<quint32> values, bool fixed = false);
    static AmfValue vectorDouble(QList<double> values, bool fixed = false);
    static AmfValue vectorObject(const QString &typeName, QList<AmfValue> values,
                                 bool fixed = false);
    static AmfValue dictionary(QList<std::pair<AmfValue, AmfValue>> entries, bool weakKeys = false);

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == Type::Undefined; }
    bool isNull() const { return m_type == Type::Null; }
    /// Null or undefined: "no value".
    bool isNullish() const { return m_type == Type::Null || m_type == Type::Undefined; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isInteger() const { return m_type == Type::Integer; }
    bool isDouble() const { return m_type == Type::Double; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Double; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }
    bool isExternalizable() const { return m_type == Type::Externalizable; }

    bool toBool() const { return m_type == Type::Bool && m_scalar.b; } // Bool only
    qint32 toInt() const; // Integer, or a Double truncated; 0 otherwise
    /// Integer or Double; 0 otherwise.
    double toDouble() const
    {
        return m_type == Type::Integer ? m_scalar.i : m_type == Type::Double ? m_scalar.d : 0;
    }
    /// String, Xml, XmlDocument; empty otherwise.
    const QString &toString() const { return m_payload == Payload::Text ? m_text : noText; }
    double dateMsecs() const;     // Date only
    QDateTime toDateTime() const; // Date only, in UTC
    const QByteArray &toByteArray() const;

    /// Array dense part, VectorObject elements; empty otherwise.
    const QList<AmfValue> &elements() const;
    /// Array associative part; empty otherwise.
    const QList<AmfMember> &associative() const;
    /// Object members: sealed ones first, then dynamic ones; empty otherwise.
    const QList<AmfMember> &members() const;
    /// The same members one by one, without making the list: for readers of many objects.
    qsizetype memberCount() const;
    const QString &memberName(qsizetype i) const; // Object only, i below memberCount()
    const AmfValue &memberValue(qsizetype i) const;
    qsizetype sealedCount() const;
    bool isDynamic() const;
    /// Object and Externalizable alias; VectorObject element type name.
    const QString &className() const;
    /// The member (Object) or associative entry (Array) named `name`; undefined when missing.
    const AmfValue &value(QStringView name) const;
    bool contains(QStringView name) const;
    /// The wrapped value of an Externalizable (the array of an ArrayCollection...).
    const AmfValue &externalData() const;
    const QList<qint32> &intVector() const;
    const QList<quint32> &uintVector() const;
    const QList<double> &doubleVector() const;
    bool isFixedVector() const;
    const QList<std::pair<AmfValue, AmfValue>> &dictionaryEntries() const;
    bool hasWeakKeys() const;

    /// Number of values in the tree when every shared container is counted each time it
    /// appears, and its nesting depth: what a consumer walking it recursively will meet.
    qsizetype expandedSize() const;
    int depth() const;

    /// Same shared container (references to one object); false for scalars.
    bool isSameContainer(const AmfValue &other) const;
    const void *containerIdentity() const
    {
        return m_payload == Payload::Composite ? m_composite.get() : nullptr;
    }

    friend bool operator==(const AmfValue &a, const AmfValue &b);
    friend bool operator!=(const AmfValue &a, const AmfValue &b) { return !(a == b); }

    static QString typeName(Type type);

private:
    static inline const QString noText;

    union Scalar {
        bool b;
        qint32 i;
        double d;
    };
    /// What the payload union holds: a tree holds many values, each touches only its own.
    enum class Payload : quint8
    {
        Scalar,
        Text,      // String, Xml, XmlDocument
        Bytes,     // ByteArray
        Composite, // the shared containers
    };
    explicit AmfValue(Type type, Scalar scalar = {}) : m_type(type) { m_scalar = scalar; }
    static AmfValue withText(Type type, QString text)
    {
        AmfValue v;
        v.m_type = type;
        v.m_payload = Payload::Text;
        new (&v.m_text) QString(std::move(text));
        return v;
    }
    static AmfValue withComposite(Type type, std::shared_ptr<const AmfComposite> composite);

    void copyFrom(const AmfValue &other)
    {
        m_type = other.m_type;
        m_payload = other.m_payload;
        if (m_payload == Payload::Text)
            new (&m_text) QString(other.m_text);
        else if (m_payload == Payload::Bytes)
            new (&m_bytes) QByteArray(other.m_bytes);
        else if (m_payload == Payload::Composite)
            new (&m_composite) std::shared_ptr<const AmfComposite>(other.m_composite);
        else
            m_scalar = other.m_scalar;
    }
    /// Leaves `other` undefined. What the payload holds only points to what it owns (hence
    /// relocatable, as Qt's lists treat it): moving it is copying its bytes.
    void takeFrom(AmfValue &other) noexcept
    {
        std::memcpy(static_cast<void *>(this), static_cast<const void *>(&other), sizeof *this);
        other.m_type = Type::Undefined;
        other.m_payload = Payload::Scalar;
    }
    Q_ALWAYS_INLINE void release() noexcept
    {
        if (m_payload == Payload::Text)
            m_text.~QString();
        else if (m_payload == Payload::Bytes)
            m_bytes.~QByteArray();
        else if (m_payload == Payload::Composite)
            m_composite.~shared_ptr();
        m_type = Type::Undefined;
        m_payload = Payload::Scalar;
    }

    Type m_type = Type::Undefined;
    Payload m_payload = Payload::Scalar;
    union {
        Scalar m_scalar{};
        QString m_text;
        QByteArray m_bytes;
        std::shared_ptr<const AmfComposite> m_composite;
    };
};

/// A named member of an object or an associative array entry.
struct AmfMember
{
    AmfMember() = default;
    // Spelt out for the compilers that do not yet build aggregates from parentheses.
    template<typename Name, typename Value>
    Q_ALWAYS_INLINE AmfMember(Name &&name, Value &&value)
        : name(std::forward<Name>(name)), value(std::forward<Value>(value))
    {
    }

    QString name;
    AmfValue value;

    friend bool operator==(const AmfMember &a, const AmfMember &b)
    {
        return a.name == b.name && a.value == b.value;
    }
};

/// What the body of every container holds; each kind's body adds its own contents.
struct AmfComposite
{
    qsizetype expandedSize = 1;
    int depth = 1;
    bool flag = false; // dynamic traits, fixed vector or weak dictionary keys
};

inline qsizetype AmfValue::expandedSize() const
{
    return m_payload == Payload::Composite ? m_composite->expandedSize : 1;
}

inline int AmfValue::depth() const
{
    return m_payload == Payload::Composite ? m_composite->depth : 0;
}

// Both hold only pointers to what they own: lists of them may move them as bytes.
Q_DECLARE_TYPEINFO(AmfValue, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(AmfMember, Q_RELOCATABLE_TYPE);

QDebug operator<<(QDebug debug, const AmfValue &value);
