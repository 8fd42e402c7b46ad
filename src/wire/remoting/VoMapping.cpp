/*
 * Converts between AMF values and the gadget records, both ways, driven by the field lists of
 * RecordFields. Going out, fromVariant() picks a conversion by metatype: records go through
 * toAmf() to recordToAmf(), and the elements of lists come back to fromVariant() one by one.
 * Coming in, a RecordReader checks an object's class name and hands its fields to setField(),
 * which converts to the property's type and calls records() again for nested lists. A field's
 * position in RecordFields::of() also serves as its index in the static metacall, so both must
 * count the same properties from the same start.
 */
#include "wire/remoting/VoMapping.h"

#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/RecordFields.h"

#include <QMetaProperty>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Text fields that the gateway's database holds as numbers (the view count).
bool isNumericText(QLatin1StringView field)
{
    // Matters only on the way out, in fieldToAmf(); reading turns a number back into text through
    // text().
    return field == "vue"_L1;
}

/// A whole number from a number or a numeric text; 0 otherwise (as PHP's intval would).
int wholeNumber(const AmfValue &value)
{
    double d = 0;
    if (value.isNumber()) {
        d = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    // Tested before the cast, since converting a double outside int's range is undefined:
    // 3000000000 gives 0 and is not clamped to INT_MAX.
    if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX)
        return 0;
    // The cast cuts the fraction towards zero: the text " 12.9 " is trimmed, parsed and gives 12,
    // and -1.5 gives -1.
    return static_cast<int>(d);
}

// The text of a scalar, for text properties and for Double properties whose wire value is no
// number. A type without a case gives a null QString, which fieldToAmf() would send as AMF null.
QString text(const AmfValue &value)
{
    switch (value.type()) {
    case AmfValue::Type::String:
    case AmfValue::Type::Xml:
    case AmfValue::Type::XmlDocument:
        return value.toString();
    case AmfValue::Type::Integer:
        return QString::number(value.toInt());
    case AmfValue::Type::Double:
        // The fewest digits that read back as the same double: 0.1 gives "0.1" and 5.0 gives "5".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case AmfValue::Type::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    default:
        return {};
    }
}

bool truth(const AmfValue &value)
{
    switch (value.type()) {
    case AmfValue::Type::Bool:
        return value.toBool();
    case AmfValue::Type::Integer:
    case AmfValue::Type::Double:
        return value.toDouble() != 0;
    case AmfValue::Type::String:
        // Only an empty text, "0" and "false" in any case are false. The text is not parsed as a
        // number, so "0.0" is true although the double 0.0 is false.
        return !value.toString().isEmpty() && value.toString() != u"0"_s &&
               value.toString().compare(u"false"_s, Qt::CaseInsensitive) != 0;
    default:
        return false;
    }
}

// Declared ahead because the calls form a circle: records() uses the reader, the reader's read()
// calls setField(), and setField() calls records() for nested lists.
template<typename Record> class RecordReader;

/// A record ready to be filled: the record itself, or a shared one for the lists that hold them.
template<typename Item> Item newItem()
{
    // A shared pointer is recognised by its element_type and gets a fresh record to point at; a
    // type without that member is built by value.
    if constexpr (requires { typename Item::element_type; })
        return std::make_shared<typename Item::element_type>();
    else
        return Item();
}

template<typename Record> Record &recordOf(Record &record)
{
    return record;
}

// Dereferences without a check, so the pointer must be set; newItem() sees to that for records().
template<typename Record> Record &recordOf(std::shared_ptr<Record> &record)
{
    return *record;
}

/// A list of records. Without `skipped`, nothing when any element is not such a record;
/// with it, such elements are left out and counted there.
template<typename Record, typename Item = Record>
std::optional<QList<Item>> records(const AmfValue &value, const QString &alias,
                                   qsizetype *skipped = nullptr)
{
    const std::optional<QList<AmfValue>> elements = VoMapping::list(value);
    // A value that is no list gives nothing even with `skipped`, so callers can tell it from an
    // empty list.
    if (!elements)
        return std::nullopt;
    // One reader serves the whole list, so names matched in the first object are recognised in the
    // next. `elements` is declared before it and outlives it, which keeps the texts behind the
    // remembered pointers alive.
    RecordReader<Record> reader(alias);
    QList<Item> items;
    items.reserve(elements->size());
    for (const AmfValue &element : *elements) {
        if (reader.accepts(element)) {
            Item item = newItem<Item>();
            reader.read(element, recordOf(item));
            items.append(std::move(item));
        } else if (skipped) {
            // Only added to here, so the starting value is the caller's. With three elements of
            // which one is refused, two items are returned and the counter grows by one.
            ++*skipped;
        } else {
            return std::nullopt;
        }
    }
    return items;
}

/// Writes `value` into the property `index` of `record` as the property's own type, without
/// the QVariant that QMetaProperty::writeOnGadget would build: the gadget's generated
/// static metacall takes a pointer to the value itself, and only reads it.
template<typename Record, typename T> void writeField(Record &record, int index, const T &value)
{
    // The slots follow the layout Qt uses for property writes: the value first, then an unused
    // variant, the status and the flags. The metacall casts the first pointer to the property's
    // type unchecked, so T must be exactly that type; setField() picks it from the metatype.
    int status = -1;
    int flags = 0;
    void *argv[] = {const_cast<T *>(&value), nullptr, &status, &flags};
    // The record is no QObject: the cast only fits the signature, and a gadget's generated code
    // casts the pointer back to the record's class.
    Record::staticMetaObject.d.static_metacall(reinterpret_cast<QObject *>(&record),
                                               QMetaObject::WriteProperty, index, argv);
}

/// A field of a record from its wire value, as the property's type wants it.
template<typename Record>
void setField(Record &record, int index, QMetaType type, const AmfValue &value)
{
    switch (type.id()) {
    case QMetaType::Int:
        return writeField(record, index, wholeNumber(value));
    case QMetaType::Double:
        return writeField(record, index,
                          value.isNumber() ? value.toDouble() : text(value).toDouble());
    case QMetaType::Bool:
        return writeField(record, index, truth(value));
    case QMetaType::QString:
        if (value.isString()) // the text as the tree holds it, shared
            return writeField(record, index, value.toString());
        return writeField(record, index, text(value));
    // The list types have no built-in id to switch on and are compared below. A type that matches
    // nothing there leaves the property untouched, so a new property type needs a branch of its
    // own.
    default:
        break;
    }
    // A list field that is absent, null or not a list of such records reads as empty.
    if (type == QMetaType::fromType<QList<Image>>())
        return writeField(record, index,
                          records<Image>(value, VoMapping::ImageClass).value_or(QList<Image>()));
    // Neither nested list passes `skipped`, so one refused element empties all of it: two good
    // Modele objects and a string give no Modele at all.
    if (type == QMetaType::fromType<QList<Modele>>())
        return writeField(record, index,
                          records<Modele>(value, VoMapping::ModeleClass).value_or(QList<Modele>()));
}

AmfValue fieldToAmf(QLatin1StringView field, const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString s = value.toString();
        // A null text and an empty one stay apart on the wire: the first goes as AMF null, the
        // second as a string.
        if (s.isNull())
            return AmfValue::null();
        bool ok = false;
        const double number = s.toDouble(&ok);
        // Both conditions are needed: "152" in `vue` goes as the number 152, "abc" there stays a
        // string, and "152" in another text field stays a string too.
        return ok && isNumericText(field) ? AmfValue::fromNumber(number) : AmfValue::string(s);
    }
    return VoMapping::fromVariant(value);
}

using RecordFields::Field;

template<typename Record> AmfValue recordToAmf(const Record &record, const QString &alias)
{
    // Members are added in the order of RecordFields::of(), the one RecordReader::read() tries
    // first. Fields holding defaults are sent as well.
    QList<AmfMember> members;
    members.reserve(RecordFields::of<Record>().size());
    for (const Field &f : RecordFields::of<Record>()) {
        members.append({f.name, fieldToAmf(QLatin1StringView(f.property.name()),
                                           f.property.readOnGadget(&record))});
    }
    return AmfValue::typedObject(alias, std::move(members));
}

/// Reads objects into records of one kind, the objects of a list one after the other.
template<typename Record> class RecordReader
{
public:
    // The alias and the field list are kept by reference: the alias must outlive the reader, and
    // the list is a static that does. A null in m_matched means that the field's name has not been
    // matched yet.
    explicit RecordReader(const QString &alias)
        : m_alias(alias), m_fields(RecordFields::of<Record>()), m_matched(m_fields.size(), nullptr)
    {
    }

    /// An object with the record's alias or none.
    bool accepts(const AmfValue &value) const
    {
        return value.isObject() && (value.className().isEmpty() || value.className() == m_alias);
    }

    /// Fills `record` from an object it accepts; a missing field keeps the record's default.
    void read(const AmfValue &value, Record &record)
    {
        // Bounds the lookup by position, so an object with fewer members than the record has
        // fields goes on to the lookup by name. Members in another order are found that way too.
        const qsizetype members = value.memberCount();
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            // Gateways send a record's members in its fields' order: the member is looked for
            // where it should be before anywhere else.
            const AmfValue &field = i < members && isField(value.memberName(i), i)
                                        ? value.memberValue(i)
                                        : value.value(m_fields[i].name);
            // A member that is present but does not fit is still written: a text that is no number
            // sets an Int field to 0, while a missing member leaves the default alone.
            if (!field.isUndefined())
                setField(record, int(i), m_fields[i].type, field);
        }
    }

private:
    /// Objects of one class share their traits, so their member names are the very same
    /// texts: a name once matched is known for the next objects without comparing it again.
    /// (The list read holds them all, so no text matched can be freed and its memory reused.)
    bool isField(const QString &name, qsizetype i)
    {
        if (name.constData() == m_matched[i])
            return true;
        const QString &field = m_fields[i].name;
        // Equal sizes are checked first, which keeps memcmp within both texts. The match is exact,
        // upper and lower case included.
        if (name.size() != field.size() ||
            std::memcmp(name.constData(), field.constData(), name.size() * sizeof(QChar)) != 0)
            return false;
        // One pointer is kept per field, the latest. Objects whose names are stored elsewhere are
        // still read correctly; they just cost a full comparison whenever the pointer changes.
        m_matched[i] = name.constData();
        return true;
    }

    const QString &m_alias;
    const QList<Field> &m_fields;
    // Up to 32 fields fit without a heap allocation; a larger record still works.
    QVarLengthArray<const QChar *, 32> m_matched;
};

template<typename Record>
std::optional<Record> recordFromAmf(const AmfValue &value, const QString &alias)
{
    RecordReader<Record> reader(alias);
    // Refusal is the only way to get nothing: an accepted object without members gives a record of
    // defaults.
    if (!reader.accepts(value))
        return std::nullopt;
    Record record;
    reader.read(value, record);
    return record;
}

template<typename T> AmfValue arrayOf(const QList<T> &items)
{
    QList<AmfValue> elements;
    elements.reserve(items.size());
    // Wrapping each item lets fromVariant() choose its conversion. An item that already is a
    // QVariant is not wrapped twice, so its own type is the one seen there.
    for (const T &item : items)
        elements.append(VoMapping::fromVariant(QVariant::fromValue(item)));
    return AmfValue::array(std::move(elements));
}

} // namespace

void RecordFields::set(Annonce &record, int index, const AmfValue &value)
{
    // `index` must lie within of<Annonce>(). It picks the type there and the property in the
    // metacall, and the two agree because the list starts at the class's own first property.
    setField(record, index, of<Annonce>()[index].type, value);
}

void RecordFields::set(Image &record, int index, const AmfValue &value)
{
    setField(record, index, of<Image>()[index].type, value);
}

AmfValue VoMapping::toAmf(const Annonce &annonce)
{
    // The alias becomes the object's class name, the same one annonce() and annonces() accept when
    // reading.
    return recordToAmf(annonce, AnnonceClass);
}

AmfValue VoMapping::toAmf(const Image &image)
{
    return recordToAmf(image, ImageClass);
}

AmfValue VoMapping::toAmf(const Marque &marque)
{
    return recordToAmf(marque, MarqueClass);
}

AmfValue VoMapping::toAmf(const Modele &modele)
{
    return recordToAmf(modele, ModeleClass);
}

AmfValue VoMapping::toAmf(const Ville &ville)
{
    return recordToAmf(ville, VilleClass);
}

std::optional<Annonce> VoMapping::annonce(const AmfValue &value)
{
    // An object without a class name is accepted as well, here and in the readers below, so the
    // caller decides the kind: the same anonymous object can be read as a Marque or a Ville.
    return recordFromAmf<Annonce>(value, AnnonceClass);
}

std::optional<Image> VoMapping::image(const AmfValue &value)
{
    return recordFromAmf<Image>(value, ImageClass);
}

std::optional<Marque> VoMapping::marque(const AmfValue &value)
{
    return recordFromAmf<Marque>(value, MarqueClass);
}

std::optional<Modele> VoMapping::modele(const AmfValue &value)
{
    return recordFromAmf<Modele>(value, ModeleClass);
}

std::optional<Ville> VoMapping::ville(const AmfValue &value)
{
    return recordFromAmf<Ville>(value, VilleClass);
}

std::optional<AnnonceRecords> VoMapping::annonces(const AmfValue &value)
{
    // Without a counter the reading is strict: one refused element loses the whole list, where
    // annoncePage() keeps the others.
    return records<Annonce, AnnoncePtr>(value, AnnonceClass);
}

std::optional<VoMapping::AnnoncePage> VoMapping::annoncePage(const AmfValue &value)
{
    AnnoncePage page;
    // Counts straight into the page: of ten elements with one of another class, nine end up in the
    // page and `unreadable` grows by one.
    std::optional<AnnonceRecords> annonces =
        records<Annonce, AnnoncePtr>(value, AnnonceClass, &page.unreadable);
    if (!annonces)
        return std::nullopt;
    page.annonces = std::move(*annonces);
    return page;
}

std::optional<VoMapping::PageReply> VoMapping::decodePageReplyAsValues(QByteArrayView bytes,
                                                                       const QString &responseUri,
                                                                       QString *error,
                                                                       AmfLimits limits)
{
    const std::optional<Flex::Reply> reply = Flex::decodeReply(bytes, responseUri, error, limits);
    // Nothing is returned only when the bytes cannot be decoded; a fault from the server is a
    // decoded reply and comes back as a page with isFault set.
    if (!reply)
        return std::nullopt;
    PageReply page;
    page.isFault = reply->isFault;
    if (reply->isFault) {
        page.faultCode = reply->faultCodeText();
        page.faultString = reply->faultString;
    } else {
        // A result that is not a list leaves `page.page` empty with isFault false, so callers must
        // check both.
        page.page = annoncePage(reply->result);
    }
    return page;
}

std::optional<MarqueRecords> VoMapping::marques(const AmfValue &value)
{
    return records<Marque, MarquePtr>(value, MarqueClass);
}

std::optional<QList<Ville>> VoMapping::villes(const AmfValue &value)
{
    // Item keeps its default, so the list holds the records by value and not through shared
    // pointers.
    return records<Ville>(value, VilleClass);
}

std::optional<QList<AmfValue>> VoMapping::list(const AmfValue &value)
{
    // An externalizable wrapper, such as Flex's ArrayCollection, carries its list as external
    // data. One level is unwrapped, no more.
    const AmfValue &inner = value.isExternalizable() ? value.externalData() : value;
    // An AMF array can hold named members beside its numbered ones. One that does is refused even
    // if it has numbered elements, since returning those alone would drop the named ones.
    if ((inner.isArray() && inner.associative().isEmpty()) ||
        inner.type() == AmfValue::Type::VectorObject)
        return inner.elements();
    return std::nullopt;
}

AmfValue VoMapping::fromVariant(const QVariant &value)
{
    const QMetaType type = value.metaType();
    switch (type.id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return AmfValue::null();
    case QMetaType::Bool:
        return AmfValue::boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Integers travel through a double, which is exact up to 2^53; a larger 64-bit value may
        // be rounded.
        return AmfValue::fromNumber(value.toDouble());
    case QMetaType::QString:
        return AmfValue::string(value.toString());
    case QMetaType::QDateTime:
        return AmfValue::date(value.toDateTime());
    case QMetaType::QByteArray:
        return AmfValue::byteArray(value.toByteArray());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return arrayOf(value.toList());
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QList<AmfMember> members;
        // QVariantMap is sorted by key, so members go out in key order, whatever the order of
        // insertion.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.append({it.key(), fromVariant(it.value())});
        return AmfValue::anonymousObject(std::move(members));
    }
    default:
        break;
    }
    // A value already in wire form passes through as it is, so it can be mixed with plain Qt
    // values in one list or map.
    if (type == QMetaType::fromType<AmfValue>())
        return value.value<AmfValue>();
    // A null pointer becomes AMF null, not an object full of defaults.
    if (type == QMetaType::fromType<AnnoncePtr>())
        return value.value<AnnoncePtr>() ? toAmf(*value.value<AnnoncePtr>()) : AmfValue::null();
    if (type == QMetaType::fromType<MarquePtr>())
        return value.value<MarquePtr>() ? toAmf(*value.value<MarquePtr>()) : AmfValue::null();
    if (type == QMetaType::fromType<Annonce>())
        return toAmf(value.value<Annonce>());
    if (type == QMetaType::fromType<Marque>())
        return toAmf(value.value<Marque>());
    if (type == QMetaType::fromType<Image>())
        return toAmf(value.value<Image>());
    if (type == QMetaType::fromType<Modele>())
        return toAmf(value.value<Modele>());
    if (type == QMetaType::fromType<Ville>())
        return toAmf(value.value<Ville>());
    if (type == QMetaType::fromType<QList<Image>>())
        return arrayOf(value.value<QList<Image>>());
    if (type == QMetaType::fromType<QList<Modele>>())
        return arrayOf(value.value<QList<Modele>>());
    if (type == QMetaType::fromType<QList<int>>())
        return arrayOf(value.value<QList<int>>());
    // A type without a branch goes as whatever text QVariant makes of it, so a new record type
    // needs a branch above to be sent as an object.
    return AmfValue::string(value.toString());
}
