/*
 * Reads a page of ads from a reply's bytes straight into Annonce and Image records, without first
 * building a tree of values. decode() tries this, and reads the same bytes again through values
 * when a step returns false. Texts gather in m_text until commitText() copies them into one shared
 * allocation and sets the fields waiting for them. m_held, m_heldText and m_plans follow the AMF3
 * tables of objects, strings and traits, so their entries must keep the order of the wire.
 */
#include "wire/remoting/AnnoncePageReader.h"

#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/RecordFields.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

using VoMapping::AnnoncePage;

namespace {

// The packet layer's length of a value whose sender did not know it.
constexpr quint32 UnknownLength = 0xFFFFFFFF;
constexpr quint8 SwitchToAmf3 = 0x11;

using FieldKind = AnnoncePageReader::FieldKind;
using Setter = AnnoncePageReader::Setter;

// Splits the type of a member pointer into the record's class and the field's type, so that a
// field is described by its pointer alone: &Annonce::id gives Annonce and int.
template<typename> struct MemberOf;
template<typename R, typename T> struct MemberOf<T R::*>
{
    using Record = R;
    using Type = T;
};

// Each field gets a function of its own with a common signature, so that setters fit in a table.
// The record's type is lost in void *: the caller must pass a record of the class that Field
// belongs to.
template<auto Field> void setField(void *record, typename MemberOf<decltype(Field)>::Type value)
{
    static_cast<typename MemberOf<decltype(Field)>::Record *>(record)->*Field = std::move(value);
}

/// A field the reader sets itself, by its wire name (a text is moved in, not shared).
struct DirectField
{
    QStringView name;
    FieldKind kind;
    Setter set;
};

// The field's type picks the kind, and just the setter of that kind is filled in. readMember()
// must therefore choose the setter by kind. A field that is neither int nor bool is taken as text.
template<auto Field> constexpr DirectField direct(QStringView name)
{
    using Type = typename MemberOf<decltype(Field)>::Type;
    if constexpr (std::is_same_v<Type, int>)
        return {name, FieldKind::Int, {.number = &setField<Field>}};
    else if constexpr (std::is_same_v<Type, bool>)
        return {name, FieldKind::Bool, {.flag = &setField<Field>}};
    else
        return {name, FieldKind::Text, {.text = &setField<Field>}};
}

// The description is a private member and its setter replaces straight double quotes, so it cannot
// go through setField().
void setDescription(void *record, QString text)
{
    static_cast<Annonce *>(record)->setDescription(std::move(text));
}

// In wire order. A field left out is set through its property.
constexpr DirectField AnnonceFields[] = {
    direct<&Annonce::id>(u"id"),
    direct<&Annonce::title>(u"title"),
    direct<&Annonce::prix>(u"prix"),
    direct<&Annonce::annee>(u"annee"),
    direct<&Annonce::energie>(u"energie"),
    direct<&Annonce::kilometrage>(u"kilometrage"),
    direct<&Annonce::puissance>(u"puissance"),
    direct<&Annonce::modele>(u"modele"),
    direct<&Annonce::category>(u"category"),
    direct<&Annonce::annonceur>(u"annonceur"),
    direct<&Annonce::typeAnnonceur>(u"typeAnnonceur"),
    direct<&Annonce::annonceurTel>(u"annonceurTel"),
    {u"description", FieldKind::Text, {.text = &setDescription}},
    direct<&Annonce::is_vendu>(u"is_vendu"),
    direct<&Annonce::is_new>(u"is_new"),
    direct<&Annonce::pubDate>(u"pubDate"),
    direct<&Annonce::ville>(u"ville"),
    direct<&Annonce::vue>(u"vue"),
    direct<&Annonce::equipements>(u"equipements"),
    direct<&Annonce::thumb>(u"thumb"),
    direct<&Annonce::detailPreview>(u"detailPreview"),
    direct<&Annonce::link>(u"link"),
    direct<&Annonce::isFavoris>(u"isFavoris"),
    direct<&Annonce::isBonneAffaire>(u"isBonneAffaire"),
};
constexpr DirectField ImageFields[] = {
    direct<&Image::id>(u"id"),
    direct<&Image::source>(u"source"),
    direct<&Image::isBonneAffaire>(u"isBonneAffaire"),
    direct<&Image::isFavoris>(u"isFavoris"),
};

/// A wire integer as QString::number writes it, with none of its general formatting: a page
/// sends every view count so. Written to end at `end`; returns where it begins.
char16_t *writeDecimal(qint32 value, char16_t *end)
{
    // Digits are written from last to first, as their number is not known yet: 120 writes 0, then
    // 2, then 1, and `first` ends on the 1.
    char16_t *first = end;
    // Negated as unsigned, because the lowest value has no positive counterpart in qint32:
    // -2147483648 gives the magnitude 2147483648.
    quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    // The body runs once even for 0, which gives "0" and not an empty text.
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    return first;
}

/// Where `name` is in `list`, looked for first at `hint` (members come in fields' order).
template<typename List, typename Name>
qsizetype find(const List &list, qsizetype hint, const QString &name, Name nameOf)
{
    const qsizetype size = qsizetype(std::size(list));
    // With names in the order of the list this one comparison is enough. After a name that was
    // left out or added the hint is off, and the whole list is searched.
    if (hint < size && nameOf(list[hint]) == name)
        return hint;
    for (qsizetype i = 0; i < size; ++i) {
        if (nameOf(list[i]) == name)
            return i;
    }
    return -1;
}

} // namespace

std::optional<VoMapping::PageReply> AnnoncePageReader::decode(QByteArrayView bytes,
                                                              const QString &responseUri,
                                                              QString *error, AmfLimits limits)
{
    // Nothing from read() is no error yet: the values' reading starts over from the first byte,
    // and it alone gets `error` to fill in.
    if (std::optional<VoMapping::PageReply> straight = read(bytes, responseUri, limits))
        return straight;
    return VoMapping::decodePageReplyAsValues(bytes, responseUri, error, limits);
}

// A page that was partly filled when a step failed is dropped here with `reply`, so the steps
// below need not undo what they did.
std::optional<VoMapping::PageReply>
AnnoncePageReader::read(QByteArrayView bytes, const QString &responseUri, AmfLimits limits)
{
    AnnoncePageReader reader(bytes, limits);
    VoMapping::PageReply reply;
    if (!reader.readPacket(responseUri, &reply.page))
        return std::nullopt;
    return reply;
}

bool AnnoncePageReader::readPacket(const QString &responseUri, std::optional<AnnoncePage> *page)
{
    // A standard gateway's answer: no header, one message, the result switching to AMF3.
    const quint16 version = readU16();
    // The order of these reads matters: after the version comes the number of headers, which must
    // be 0, then the number of messages, which must be 1.
    if ((version != 0 && version != 3) || readU16() != 0 || readU16() != 1)
        return false;
    // Compared as bytes: a target spelt otherwise that reads the same is the values' to read.
    constexpr QByteArrayView ResultSuffix = "/onResult";
    const QByteArrayView target = readBytes(readU16());
    // For the call "/1" the target is "/1/onResult". A fault comes on "/onStatus", fails here and
    // is left to the values' reading.
    if (!ok() || !target.endsWith(ResultSuffix) ||
        !QAnyStringView::equal(QUtf8StringView(target.chopped(ResultSuffix.size())), responseUri))
        return false;
    readBytes(readU16()); // the response field
    const quint32 length = readU32();
    if (!ok() || (length != UnknownLength && length > quint64(remaining())))
        return false;
    const qsizetype start = position();
    if (readU8() != SwitchToAmf3 || readU8() != Amf3Marker::Object || !readAcknowledgement(page))
        return false;
    // A length that was given must match what the message took: with a length of 500, a message
    // that ends after 480 bytes is refused.
    if (length != UnknownLength && position() - start != qsizetype(length))
        return false;
    return finish(nullptr);
}

// Walks the message's members in the order its traits name them and reads the first "body" as the
// page. The others are read past, since their bytes must be consumed and the strings and objects
// in them take places in the tables.
bool AnnoncePageReader::readAcknowledgement(std::optional<AnnoncePage> *page)
{
    const quint32 header = readU29();
    // The lowest bit of the header tells an object sent here from a reference to an earlier one,
    // which is not accepted for the message itself.
    const qsizetype t = ok() && (header & 1) ? readObjectTraits(header, 0) : -1;
    if (t < 0 || traits(t).externalizable || traits(t).className != Flex::AcknowledgeMessageClass)
        return false;
    const Traits &message = traits(t);
    // AMF3 numbers an object where it starts, before the objects inside it, so the slot is taken
    // ahead of the members.
    hold();
    Extent extent;
    bool body = false;
    for (const QString &name : message.sealed) {
        if (!body && name == u"body") {
            body = true;
            if (!readBody(1, page, &extent))
                return false;
        } else if (unread().startsWith(char(Amf3Marker::String))) {
            // Ids nobody reads: only their place in the string table is kept.
            readU8();
            if (!skipText())
                return false;
            extent.add(1, 0);
        } else {
            extent.add(readAmf3Value(1));
        }
        if (!ok())
            return false;
    }
    // Members outside the traits come as pairs of name and value, ended by an empty name. If the
    // body is among them the reply is left to the values' reading.
    while (message.dynamic) {
        const QString key = readAmf3String();
        if (!ok() || (!body && key == u"body"))
            return false;
        if (key.isEmpty())
            break;
        extent.add(readAmf3Value(1));
        if (!ok())
            return false;
    }
    // Without a body the result is nothing, which is no list: the page stays unset.
    return within(extent);
}

// Accepts a plain array, or an ArrayCollection around one, and reads either element by element.
// Another object or a simple value is read whole and left to VoMapping::annoncePage(). A reference
// in place of the array or object is refused.
bool AnnoncePageReader::readBody(int depth, std::optional<AnnoncePage> *page, Extent *parent)
{
    const quint8 marker = readU8();
    if (marker == Amf3Marker::Array) {
        const quint32 header = readU29();
        return ok() && (header & 1) && readList(header, depth, page, parent);
    }
    if (marker == Amf3Marker::Object) {
        const quint32 header = readU29();
        const qsizetype t = ok() && (header & 1) ? readObjectTraits(header, depth) : -1;
        if (t < 0)
            return false;
        if (traits(t).externalizable && traits(t).className == AmfValue::ArrayCollectionClass) {
            // The collection takes its object slot before the array inside it takes the next one.
            hold();
            Extent collection;
            if (readU8() != Amf3Marker::Array)
                return false;
            const quint32 inner = readU29();
            if (!ok() || !(inner & 1) || !readList(inner, depth + 1, page, &collection) ||
                !within(collection))
                return false;
            parent->add(collection.size, collection.depth);
            return true;
        }
        const AmfValue value = readAmf3Members(traits(t), depth);
        *page = VoMapping::annoncePage(value);
        parent->add(value);
        return ok();
    }
    const AmfValue value = readAmf3Marker(marker, depth);
    *page = VoMapping::annoncePage(value);
    parent->add(value);
    return ok();
}

bool AnnoncePageReader::readList(quint32 header, int depth, std::optional<AnnoncePage> *page,
                                 Extent *parent)
{
    // The lowest bit marks an array sent inline and the rest is the count: a header of 7 gives 3
    // elements. The count is checked before reserve() allocates by it.
    const quint32 count = header >> 1;
    if (!checkCount(count, 1) || !checkDepth(depth + 1))
        return false;
    hold();
    // Named entries make it no list.
    if (!readAmf3String().isEmpty() || !checkCount(count, 1))
        return false;
    AnnoncePage &list = page->emplace();
    list.annonces.reserve(count);
    Extent extent;
    for (quint32 i = 0; i < count; ++i) {
        if (!readElement(depth + 1, &list, &extent))
            return false;
    }
    // The texts of the last records may still be waiting, and what follows the list need not
    // commit them.
    commitText();
    if (!within(extent))
        return false;
    parent->add(extent.size, extent.depth);
    return true;
}

bool AnnoncePageReader::readElement(int depth, AnnoncePage *page, Extent *parent)
{
    const quint8 marker = readU8();
    // An element that is no object goes through a value, and so does a failed read, which
    // addElement() then turns into a failure.
    if (marker != Amf3Marker::Object || !ok()) {
        commitText();
        return addElement(readAmf3Marker(marker, depth), page, parent);
    }
    const quint32 header = readU29();
    if (!ok())
        return false;
    if (!(header & 1))
        return readElementReference(header >> 1, page, parent);
    const qsizetype t = readObjectTraits(header, depth);
    if (t < 0)
        return false;
    // readRecord() walks this plan while a nested picture may add another, so plans must stay in
    // place as m_plans grows.
    const Plan &p = plan(t);
    if (p.kind != Plan::Class::Annonce) {
        commitText();
        return addElement(readAmf3Members(traits(t), depth), page, parent);
    }
    // Made on the heap before it is read, because waiting texts and m_held keep its address. If
    // reading fails the record is gone while texts may still wait for it, so nothing may call
    // commitText() after a failure.
    auto record = std::make_shared<Annonce>();
    if (!readRecord(*record, p, depth, parent, {Kind::Annonce, 0, 0, record.get(), 0}))
        return false;
    // Checked between records, so a block ends with a whole record unless something inside one
    // forces an earlier commit.
    if (m_text.size() >= BlockUnits)
        commitText();
    page->annonces.append(std::move(record));
    return true;
}

bool AnnoncePageReader::readElementReference(quint32 index, AnnoncePage *page, Extent *parent)
{
    // The record referred to may still wait for texts, and a copy made before they are set would
    // lack them.
    commitText();
    const AmfValue &entry = objectEntry(index);
    // An integer is no value that was sent, as AMF3 keeps no integers in its object table: it is
    // the index into m_held that hold() stored there.
    if (!entry.isInteger())
        return !entry.isNullish() && addElement(entry, page, parent);
    const Held &held = m_held[entry.toInt()];
    // The entry was not completed: the object is still being read, or is one whose result is not
    // kept, such as the list itself.
    if (held.kind == Kind::Reading)
        return false;
    // A repeated object counts again with its full size: a record of size 30 referred to 100 times
    // adds 3000 towards the limit on the expanded size.
    parent->add(held.size, held.depth);
    // Each element is a record of its own, as each is read from the same value.
    if (held.kind == Kind::Annonce)
        page->annonces.append(std::make_shared<Annonce>(*held.annonce));
    else
        ++page->unreadable;
    return true;
}

// A value that is no ad does not fail the page: it is counted in `unreadable` and the reading goes
// on.
bool AnnoncePageReader::addElement(const AmfValue &value, AnnoncePage *page, Extent *parent)
{
    if (!ok())
        return false;
    parent->add(value);
    if (std::optional<Annonce> annonce = VoMapping::annonce(value))
        page->annonces.append(std::make_shared<Annonce>(std::move(*annonce)));
    else
        ++page->unreadable;
    return true;
}

// Called with the array's marker already read. The list is either a reference to an earlier one or
// is read picture by picture into owner.images.
bool AnnoncePageReader::readImages(Annonce &owner, int field, int depth, Extent *parent)
{
    const quint32 header = readU29();
    if (!ok())
        return false;
    if (!(header & 1)) {
        // Copying a list shares its pictures. A text set afterwards would reach the first record's
        // list alone and leave this one without it.
        commitText();
        const AmfValue &entry = objectEntry(header >> 1);
        if (!entry.isInteger()) {
            if (entry.isNullish())
                return false;
            parent->add(entry);
            RecordFields::set(owner, field, entry);
            return true;
        }
        const Held &held = m_held[entry.toInt()];
        if (held.kind == Kind::Reading)
            return false;
        parent->add(held.size, held.depth);
        // A record or a picture is no list of pictures: none.
        if (held.kind == Kind::Images)
            owner.images = held.annonce->images;
        return true;
    }
    const quint32 count = header >> 1;
    if (!checkCount(count, 1) || !checkDepth(depth + 1))
        return false;
    const qsizetype key = hold();
    if (!readAmf3String().isEmpty() || !checkCount(count, 1))
        return false;
    // Every picture takes two bytes at least; a list of other things is not read here.
    owner.images.reserve(std::min<qsizetype>(count, remaining() / 2));
    Extent extent;
    for (quint32 i = 0; i < count; ++i) {
        if (!readImage(owner, depth + 1, &extent))
            return false;
    }
    if (!within(extent))
        return false;
    // Completed after the last picture, so that a picture referring to the list it is in finds an
    // unfinished entry. It points at the owner and not at a copy, which relies on the record
    // staying alive while the page is read.
    m_held[key] = {Kind::Images, extent.depth, extent.size, &owner, 0};
    parent->add(extent.size, extent.depth);
    return true;
}

bool AnnoncePageReader::readImage(Annonce &owner, int depth, Extent *parent)
{
    // Anything but a picture leaves the record without any: the values' reading says so.
    if (readU8() != Amf3Marker::Object)
        return false;
    const quint32 header = readU29();
    if (!ok())
        return false;
    if (!(header & 1)) {
        // As for a whole record, the picture must have its texts before it is copied.
        commitText();
        const AmfValue &entry = objectEntry(header >> 1);
        if (!entry.isInteger())
            return !entry.isNullish() && addImage(owner, entry, parent);
        const Held &held = m_held[entry.toInt()];
        if (held.kind != Kind::Image)
            return false;
        const Image image = held.annonce->images.at(held.image); // may be in the list it grows
        owner.images.append(image);
        parent->add(held.size, held.depth);
        return true;
    }
    const qsizetype t = readObjectTraits(header, depth);
    if (t < 0)
        return false;
    const Plan &p = plan(t);
    if (p.kind != Plan::Class::Image) {
        commitText();
        const AmfValue value = readAmf3Members(traits(t), depth);
        return ok() && addImage(owner, value, parent);
    }
    // The picture is remembered by its index, since a growing list may move its pictures. The
    // index is taken first, as emplaceBack() changes the size.
    const qsizetype index = owner.images.size();
    return readRecord(owner.images.emplaceBack(), p, depth, parent,
                      {Kind::Image, 0, 0, &owner, index});
}

// Stricter than addElement(): a value that is no picture ends the straight reading instead of
// being skipped.
bool AnnoncePageReader::addImage(Annonce &owner, const AmfValue &value, Extent *parent)
{
    std::optional<Image> image = VoMapping::image(value);
    if (!image)
        return false;
    parent->add(value);
    owner.images.append(std::move(*image));
    return true;
}

// Reads one record or picture member by member as its plan says. `done` comes with the kind and
// the place of the record, and gets its size and depth once they are known.
template<typename Record>
bool AnnoncePageReader::readRecord(Record &record, const Plan &plan, int depth, Extent *parent,
                                   Held done)
{
    const qsizetype key = hold();
    // An image index of -1 means that the text belongs to the ad itself; otherwise it is the
    // position in the ad's images.
    const TextTarget target{done.annonce, done.kind == Kind::Image ? done.image : -1};
    Extent extent;
    for (const Member &member : plan.members) {
        if (!readMember(record, member, target, depth + 1, &extent))
            return false;
    }
    if (!within(extent))
        return false;
    done.size = extent.size;
    done.depth = extent.depth;
    // From here on a later reference may use the record; until now its entry was unfinished.
    m_held[key] = done;
    parent->add(extent.size, extent.depth);
    return true;
}

// Reads one member, whose marker says what was sent and whose kind says what the field takes. When
// the two fit, the field is set without a value in between; otherwise the switch is left and the
// general way below is used.
template<typename Record>
bool AnnoncePageReader::readMember(Record &record, const Member &member, TextTarget target,
                                   int depth, Extent *parent)
{
    const quint8 marker = readU8();
    // The wire types gateways send for each kind of field; any other goes through a value.
    switch (member.kind) {
    case FieldKind::Text:
        if (marker == Amf3Marker::String) {
            parent->add(1, 0);
            return readText(&record, member.set, target);
        }
        // A number sent for a text field becomes its digits, so 120 gives "120".
        if (marker == Amf3Marker::Integer) {
            const qint32 number = readAmf3Integer();
            parent->add(1, 0);
            char16_t digits[11]; // a sign and ten digits
            const char16_t *const first = writeDecimal(number, std::end(digits));
            pendText(member.set, target, first, std::end(digits) - first);
            return ok();
        }
        break;
    case FieldKind::Int:
        if (marker == Amf3Marker::Integer) {
            member.set.number(&record, readAmf3Integer());
            parent->add(1, 0);
            return ok();
        }
        break;
    case FieldKind::Bool:
        if (marker == Amf3Marker::True || marker == Amf3Marker::False) {
            member.set.flag(&record, marker == Amf3Marker::True);
            parent->add(1, 0);
            return true;
        }
        break;
    case FieldKind::Images:
        // Pictures have no list of pictures, and readImages() takes an Annonce, so this must not
        // be compiled for Image.
        if constexpr (std::is_same_v<Record, Annonce>) {
            if (marker == Amf3Marker::Array)
                return readImages(record, member.field, depth, parent);
        }
        break;
    case FieldKind::Value:
        break;
    }
    commitText();
    const AmfValue value = readAmf3Marker(marker, depth);
    if (!ok())
        return false;
    parent->add(value);
    // A member that is no field has -1 here: it was read just to get past it and to count its
    // size. An undefined value leaves the field with its default.
    if (member.field >= 0 && !value.isUndefined())
        RecordFields::set(record, member.field, value);
    return true;
}

namespace {

/// The members of a record's traits: each name's field and how it is set. None when a field
/// comes twice (which member it reads is then the values' reading's choice).
template<typename Record, typename Member, typename Direct>
std::optional<QList<Member>> membersOf(const QList<QString> &names, const Direct &directFields)
{
    const QList<RecordFields::Field> &fields = RecordFields::of<Record>();
    QVarLengthArray<bool, 32> seen(fields.size(), false);
    QList<Member> members;
    members.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        Member m;
        // A name that matches no field still gets a member, with field -1, because its value is on
        // the wire and has to be read past.
        m.field = int(find(fields, i, names[i],
                           [](const RecordFields::Field &f) -> const QString & { return f.name; }));
        if (m.field >= 0) {
            // exchange() marks the field and tells whether it was marked before.
            if (std::exchange(seen[m.field], true))
                return std::nullopt;
            const qsizetype d =
                find(directFields, i, names[i], [](const DirectField &f) { return f.name; });
            if (d >= 0) {
                m.kind = directFields[d].kind;
                m.set = directFields[d].set;
            } else if (fields[m.field].type == QMetaType::fromType<QList<Image>>()) {
                m.kind = FieldKind::Images; // Annonce::images, the one list of pictures
            }
        }
        members.append(m);
    }
    return members;
}

} // namespace

// Works out once for each traits entry how its objects are read, then returns the stored plan.
const AnnoncePageReader::Plan &AnnoncePageReader::plan(qsizetype traitsIndex)
{
    if (qsizetype(m_plans.size()) <= traitsIndex)
        m_plans.resize(traitsIndex + 1);
    Plan &p = m_plans[traitsIndex];
    if (p.kind != Plan::Class::Unknown)
        return p;
    // Set first, so that each return below leaves a settled plan: what does not become an ad or a
    // picture is read as a value.
    p.kind = Plan::Class::Other;
    const Traits &t = traits(traitsIndex);
    // readRecord() goes through the sealed members alone, so a class that may send more, or that
    // writes itself in its own format, cannot be read by a plan.
    if (t.externalizable || t.dynamic)
        return p;
    std::optional<QList<Member>> members;
    if (t.className == VoMapping::AnnonceClass) {
        members = membersOf<Annonce, Member>(t.sealed, AnnonceFields);
        if (members)
            p.kind = Plan::Class::Annonce;
    } else if (t.className == VoMapping::ImageClass) {
        members = membersOf<Image, Member>(t.sealed, ImageFields);
        if (members)
            p.kind = Plan::Class::Image;
    }
    if (members)
        p.members = std::move(*members);
    return p;
}

AnnoncePageReader::~AnnoncePageReader()
{
    for (const TextBlock &block : m_blocks) {
        // The reader still owns its own count and the spare ones it did not hand out. They go back
        // in one step, and the block is freed here if no string uses it any more.
        const int held = 1 + block.spare;
        if (block.header->ref_.fetchAndSubOrdered(held) == held)
            QTypedArrayData<char16_t>::deallocate(block.header);
    }
}

QString AnnoncePageReader::readByQt(QByteArrayView bytes)
{
    // Qt's decoder says how malformed text reads, and the string is the table's own entry, as
    // the values' reading keeps it: none for text that was only a byte order mark.
    QString text = QString::fromUtf8(bytes);
    if (text.isEmpty())
        return {};
    addString(text);
    return text;
}

// Decodes a text to the end of m_text and gives it the next place in the string table. Returns its
// length in UTF-16 units, or one of two negative codes: ReadByQt when the decoder here declined
// it, TooLong when offsets would no longer fit in 32 bits. Callers keep empty texts out, as those
// take no place in the table.
inline qsizetype AnnoncePageReader::holdText(QByteArrayView bytes)
{
    const qsizetype offset = m_text.size();
    if (offset + bytes.size() >= std::numeric_limits<qint32>::max())
        return TooLong;
    // UTF-8 takes at least one byte for each UTF-16 unit, so the byte count is room enough, with
    // one more for the end. The two bytes of "é" give one unit, and the buffer is then cut to fit.
    m_text.resize(offset + bytes.size() + 1);
    const char16_t *const last = Amf::decodeUtf8(bytes, m_text.data() + offset);
    if (!last) {
        m_text.resize(offset);
        return ReadByQt;
    }
    const qsizetype units = last - (m_text.data() + offset);
    m_text.resize(offset + units + 1);
    m_text[offset + units] = u'\0'; // each string ends as QString's own do
    // Entries between those read here are strings of the table's own, never looked up here.
    if (m_heldText.size() < stringCount())
        m_heldText.resize(stringCount());
    // An entry must have the same index here as in the string table. The padding above ensures
    // that, and the table's slot is taken right after.
    m_heldText.push_back({HeldText::Waiting, qint32(offset), qint32(units)});
    holdStringSlot();
    return units;
}

// Sets a text field, now or at the next commit. An odd header gives a length in bytes and an even
// one an index: 7 means three bytes follow, 6 means entry 3 of the string table.
bool AnnoncePageReader::readText(void *record, Setter set, TextTarget target)
{
    const quint32 header = readU29();
    if (!ok())
        return false;
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        // Text read here has units; the other entries of m_heldText stand for the table's own.
        if (index < m_heldText.size() && m_heldText[index].length > 0) {
            const HeldText &held = m_heldText[index];
            if (held.block >= 0)
                set.text(record, blockText(held.block, held.offset, held.length));
            else if (held.block == HeldText::Name)
                set.text(record, *m_heldNames[held.offset]);
            else // still waiting: the field takes the same units
                m_pendingFields.emplace_back(set, target, held.offset, held.length);
            return true;
        }
        // Here the entry is one the table keeps itself; a null pointer means that there is none at
        // this index.
        const QString *entry = stringReference(index);
        if (!entry)
            return false;
        set.text(record, *entry);
        return true;
    }
    const QByteArrayView bytes = readBytes(header >> 1);
    if (!ok())
        return false;
    if (bytes.isEmpty()) {
        set.text(record, QString()); // as a value's empty string reads; never an entry
        return true;
    }
    // Noted before holdText() appends, as this is where the new text will begin.
    const qsizetype offset = m_text.size();
    const qsizetype units = holdText(bytes);
    if (units >= 0)
        m_pendingFields.emplace_back(set, target, offset, units);
    else if (units == ReadByQt)
        set.text(record, readByQt(bytes));
    return units != TooLong;
}

// Reads a text that sets no field. It is still decoded, because a later reference may ask for it
// and because a text that reads as empty takes no place in the table.
bool AnnoncePageReader::skipText()
{
    const quint32 header = readU29();
    if (!ok())
        return false;
    if (!(header & 1))
        return stringReference(header >> 1) != nullptr;
    const QByteArrayView bytes = readBytes(header >> 1);
    if (!ok())
        return false;
    const qsizetype units = bytes.isEmpty() ? 0 : holdText(bytes);
    if (units == ReadByQt)
        readByQt(bytes);
    return units != TooLong;
}

// For text made here and not sent as a string: it waits like the others but gets no entry in
// m_heldText, since the sender has not counted it as one.
void AnnoncePageReader::pendText(Setter set, TextTarget target, const char16_t *units,
                                 qsizetype length)
{
    const qsizetype offset = m_text.size();
    m_text.append(units, length);
    m_text.append(u'\0');
    m_pendingFields.emplace_back(set, target, offset, length);
}

// Copies the gathered text into one block, points the table entries at it and sets the waiting
// fields. With 5 fields waiting the block starts at 5 + 1 + SpareCounts references: one for each
// field, one for the reader and the spares that blockText() hands out.
void AnnoncePageReader::commitText()
{
    if (m_text.isEmpty()) // no field and no table entry waits
        return;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(m_text.size());
    Q_CHECK_PTR(header);
    std::memcpy(data, m_text.constData(), m_text.size() * sizeof(char16_t));
    // Counted here at once, for each field and for the reader: nothing else can see the block
    // yet, and each string then costs nothing to make.
    header->ref_.storeRelaxed(int(m_pendingFields.size() + 1 + SpareCounts));
    const qsizetype block = m_blocks.size();
    m_blocks.append({header, data, SpareCounts});
    // Entries before m_firstWaitingText were settled by earlier commits, so the search starts
    // there. Names and the table's own strings in between are left alone.
    for (auto entry = m_heldText.begin() + m_firstWaitingText; entry != m_heldText.end(); ++entry) {
        if (entry->block == HeldText::Waiting)
            entry->block = qint32(block);
    }
    m_firstWaitingText = qsizetype(m_heldText.size());
    for (const PendingField &field : m_pendingFields) {
        Annonce *const annonce = field.target.annonce;
        // The picture is looked up now and not when its text was read, since the list may have
        // moved in the meantime.
        void *const record = field.target.image < 0
                                 ? static_cast<void *>(annonce)
                                 : static_cast<void *>(&annonce->images[field.target.image]);
        // A DataPointer made this way takes over a reference without adding one, which is why the
        // count above already includes each field.
        field.set.text(record,
                       QString(QString::DataPointer(header, data + field.offset, field.length)));
    }
    m_pendingFields.clear();
    m_text.clear();
}

QString AnnoncePageReader::heldString(quint32 index)
{
    // A text still waiting has no block to make a string from, so the commit comes first.
    commitText();
    const HeldText &held = m_heldText[index];
    if (held.block == HeldText::Name)
        return *m_heldNames[held.offset];
    return blockText(held.block, held.offset, held.length);
}

// Gives a class or member name its place in the string table when cached traits spare the reading
// of it. The name is pointed to and not copied, so it must stay in place as long as the reader
// runs.
void AnnoncePageReader::holdName(const QString &name)
{
    if (name.isEmpty()) // as no empty string is an entry
        return;
    if (m_heldText.size() < stringCount())
        m_heldText.resize(stringCount());
    m_heldText.push_back({HeldText::Name, qint32(m_heldNames.size()), qint32(name.size())});
    m_heldNames.push_back(&name);
    holdStringSlot();
}

// Makes one more string on a block. While spare references are left it uses one up without an
// atomic operation; after that it adds one with ref(). The destructor relies on `spare` being
// exact.
QString AnnoncePageReader::blockText(qsizetype block, qsizetype offset, qsizetype length)
{
    TextBlock &b = m_blocks[block];
    if (b.spare > 0)
        --b.spare;
    else
        b.header->ref();
    return QString(QString::DataPointer(b.header, b.data + offset, length));
}

qsizetype AnnoncePageReader::readObjectTraits(quint32 header, int depth)
{
    if (!checkDepth(depth + 1))
        return -1;
    // The second bit tells traits sent here from a reference to earlier ones. Both ways give an
    // index into the traits table, or -1 on failure.
    return header & 2 ? readInlineTraits(header) : readTraits(header);
}

namespace {

/// The length of the class name and member names of inline traits at the start of `bytes`,
/// when all of them are sent inline (a reference reads what came before): else -1.
qsizetype inlineNamesLength(QByteArrayView bytes, quint32 header)
{
    // The header's upper bits count the member names, and the class name comes before them: 0x33
    // has 3 members, so 4 names follow.
    const quint64 names = 1 + quint64(header >> 4);
    qsizetype at = 0;
    for (quint64 i = 0; i < names; ++i) {
        quint32 length = 0;
        // A name's header: a U29 of one to four bytes, odd for a name sent inline.
        for (int b = 0;; ++b) {
            if (at >= bytes.size())
                return -1;
            const quint8 byte = quint8(bytes[at++]);
            // The first three bytes carry seven bits each and a flag for more; a fourth carries
            // eight. The bytes 0x81 0x01 give 129, which is odd and stands for a name of 64 bytes.
            if (b == 3) {
                length = (length << 8) | byte;
                break;
            }
            length = (length << 7) | (byte & 0x7F);
            if (!(byte & 0x80))
                break;
        }
        if (!(length & 1) || qsizetype(length >> 1) > bytes.size() - at)
            return -1;
        at += length >> 1;
    }
    return at;
}

} // namespace

AnnoncePageReader::KnownTraitsCache &AnnoncePageReader::knownTraits()
{
    // Outlives the reader, so that later replies on the same thread find the traits again. Each
    // thread has its own, so no lock is needed.
    thread_local KnownTraitsCache cache;
    return cache;
}

// Reads traits sent inline, or recognises them by their bytes and takes the traits and plan from
// the cache. Both ways must leave the string and traits tables the same, or later references would
// give the wrong entries.
qsizetype AnnoncePageReader::readInlineTraits(quint32 header)
{
    const QByteArrayView unread = this->unread();
    const qsizetype length = inlineNamesLength(unread, header);
    if (length < 0)
        return readTraits(header);
    const QByteArrayView names = unread.first(length);
    KnownTraitsCache &cache = knownTraits();
    // Known only by every byte of every name, never by the class name alone.
    for (const KnownTraits &known : cache.entries) {
        if (known.header != header || QByteArrayView(known.names) != names)
            continue;
        readBytes(length);
        const qsizetype t = addTraits(known.traits);
        // The names are held from the reader's own traits and not from the cache, whose entry may
        // be replaced while the reader still runs.
        const Traits &kept = traits(t);
        // The class name comes first, then the members, as they are on the wire.
        holdName(kept.className);
        for (const QString &name : kept.sealed)
            holdName(name);
        if (qsizetype(m_plans.size()) <= t)
            m_plans.resize(t + 1);
        m_plans[t] = known.plan;
        return t;
    }
    const qsizetype t = readTraits(header);
    if (t >= 0) {
        // The entries are replaced in turn. The names are copied, since the view points into the
        // bytes of this reply.
        KnownTraits &entry = cache.entries[cache.next];
        cache.next = (cache.next + 1) % KnownTraitsCache::Size;
        entry = {header, names.toByteArray(), traits(t), plan(t)};
    }
    return t;
}

// Takes the next object slot and has it stand for a new entry of m_held. The entry stays as made
// until readRecord() or readImages() fills it in.
qsizetype AnnoncePageReader::hold()
{
    const qsizetype key = qsizetype(m_held.size());
    m_held.emplace_back();
    holdObjectSlot(qint32(key));
    return key;
}

// Checked when an object is complete, with its repeated parts counted in. Going past a limit ends
// the straight reading, and decode() then gives the same limits to the values' reading.
bool AnnoncePageReader::within(const Extent &extent) const
{
    return extent.size <= limits().maxExpandedSize && extent.depth <= limits().maxDepth;
}
