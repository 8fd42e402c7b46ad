#pragma once

#include "wire/amf/AmfCodec.h"
#include "wire/remoting/VoMapping.h"

#include <QVarLengthArray>

#include <deque>

/// Reads the reply to a call that answers a page of ads straight from its bytes into the
/// records: no value is built for the page, its ads or their pictures. Strings, traits and
/// objects go through the reference tables of the AMF reader, so that a reference reads what it
/// reads through the values, and the members of a class are matched to the record's fields
/// once per traits, not once per object. The text of some ads and their pictures is gathered
/// and made into strings that share one allocation (see commitText).
///
/// It reads only the layout it expects: for anything else (another layout, a fault, an error, a
/// limit reached, a value read here referring to a record) it gives nothing, and the reply is
/// read through the values instead. Within a page, an object that is not a sealed ad or
/// picture, and a member of another type than its field's, are read as values and mapped as
/// values are.
class AnnoncePageReader : private AmfReader
{
public:
    /// The answer to a call whose result is a page of ads, in every case, faults and failures
    /// included: a reply laid out as gateways send a page (one AcknowledgeMessage whose body is
    /// a list of sealed vo.Annonce objects) is read straight from the bytes into the records;
    /// anything else takes the way through the values (VoMapping::decodePageReplyAsValues).
    static std::optional<VoMapping::PageReply> decode(QByteArrayView bytes,
                                                      const QString &responseUri,
                                                      QString *error = nullptr,
                                                      AmfLimits limits = {});
    /// The reply to `responseUri` as decode gives it, read straight, or nothing.
    static std::optional<VoMapping::PageReply>
    read(QByteArrayView bytes, const QString &responseUri, AmfLimits limits = {});

private:
    using AmfReader::AmfReader;
    ~AnnoncePageReader() override;

    enum class Kind : quint8
    {
        Reading, // its reading is not over: a reference to it is a loop
        Annonce,
        Images,
        Image,
    };
    /// An object read into a record, or into a record's pictures, filed under its key.
    struct Held
    {
        Kind kind = Kind::Reading;
        int depth = 0;
        qsizetype size = 0;         // what the value's expandedSize() would be
        Annonce *annonce = nullptr; // the record, or the one whose pictures these are
        qsizetype image = 0;        // a picture's place in that record's list
    };
    /// What a container read holds so far, counted as its value's depth and expanded size.
    struct Extent
    {
        qsizetype size = 1;
        int depth = 1;
        void add(qsizetype childSize, int childDepth)
        {
            size += childSize;
            depth = std::max(depth, childDepth + 1);
        }
        void add(const AmfValue &child) { add(child.expandedSize(), child.depth()); }
    };

public:
    enum class FieldKind : quint8
    {
        Value, // read as a value and mapped as values are (also a member that is no field)
        Int,
        Bool,
        Text,
        Images,
    };
    /// Sets a field of a record (passed untyped: one table serves both records).
    union Setter {
        void (*number)(void *record, int value);
        void (*flag)(void *record, bool value);
        void (*text)(void *record, QString value);
    };

private:
    /// The record a text goes to: an ad, or one of its pictures.
    struct TextTarget
    {
        Annonce *annonce = nullptr;
        qsizetype image = -1; // the place in annonce->images, or -1 for the ad itself
    };
    /// A field whose text waits in m_text. Made in place: a copy of one just built on the
    /// stack makes the processor wait for its bytes.
    struct PendingField
    {
        PendingField() = default;
        PendingField(Setter set, TextTarget target, qsizetype offset, qsizetype length)
            : set(set), target(target), offset(offset), length(length)
        {
        }
        Setter set{};
        TextTarget target;
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    /// The text of a string table entry read here: its place in a block, in m_text while it
    /// waits, or the name of traits the reader keeps. In 32 bits, as a large page has many:
    /// text that would take m_text beyond them is not read here.
    struct HeldText
    {
        static constexpr qint32 Waiting = -1; // at `offset` in m_text
        static constexpr qint32 Name = -2;    // m_heldNames[offset]
        qint32 block = Waiting;
        qint32 offset = 0;
        qint32 length = 0;
    };
    /// The reader holds `1 + spare` counts of each block: a string it makes of an entry of a
    /// block takes one of the spare ones, and the reader gives back the rest as it ends, so that
    /// the count never reaches zero while it reads, and changes once instead of once a string.
    struct TextBlock
    {
        QTypedArrayData<char16_t> *header;
        char16_t *data;
        int spare;
    };
    static constexpr int SpareCounts = 1 << 20;
    struct Member
    {
        int field = -1; // the property, for values
        FieldKind kind = FieldKind::Value;
        Setter set{};
    };
    /// How the objects of one traits entry are read.
    struct Plan
    {
        enum class Class : quint8
        {
            Unknown, // not worked out yet
            Other,
            Annonce,
            Image,
        };
        Class kind = Class::Unknown;
        QList<Member> members;
    };

    bool readPacket(const QString &responseUri, std::optional<VoMapping::AnnoncePage> *page);
    bool readAcknowledgement(std::optional<VoMapping::AnnoncePage> *page);
    bool readBody(int depth, std::optional<VoMapping::AnnoncePage> *page, Extent *parent);
    bool readList(quint32 header, int depth, std::optional<VoMapping::AnnoncePage> *page,
                  Extent *parent);
    bool readElement(int depth, VoMapping::AnnoncePage *page, Extent *parent);
    bool readElementReference(quint32 index, VoMapping::AnnoncePage *page, Extent *parent);
    /// An element read as a value: an ad as values map to one, else left out.
    bool addElement(const AmfValue &value, VoMapping::AnnoncePage *page, Extent *parent);
    bool readImages(Annonce &owner, int field, int depth, Extent *parent);
    bool readImage(Annonce &owner, int depth, Extent *parent);
    bool addImage(Annonce &owner, const AmfValue &value, Extent *parent);
    template<typename Record>
    bool readRecord(Record &record, const Plan &plan, int depth, Extent *parent, Held done);
    template<typename Record>
    bool readMember(Record &record, const Member &member, TextTarget target, int depth,
                    Extent *parent);
    /// A string member after its marker, set or left waiting for commitText.
    bool readText(void *record, Setter set, TextTarget target);
    /// A string after its marker that nothing reads: only the string table takes it.
    bool skipText();
    /// Text sent inline, not empty, decoded into m_text as a string table entry: its units,
    /// or ReadByQt when it is for Qt's decoder to read (malformed), or TooLong.
    qsizetype holdText(QByteArrayView bytes);
    /// Malformed text as Qt's decoder reads it, made the string table's own entry.
    QString readByQt(QByteArrayView bytes);
    static constexpr qsizetype ReadByQt = -1;
    static constexpr qsizetype TooLong = -2;
    /// `units` wait in m_text for the field `set` sets.
    void pendText(Setter set, TextTarget target, const char16_t *units, qsizetype length);
    /// Makes every waiting text a string of one shared allocation and sets it where it goes.
    /// Called once some ads' text waits, at the end of the list, before anything that could
    /// see a record still waiting (a value read as values are, a reference to an object), and
    /// when the reader of values asks for a table entry still waiting (heldString).
    void commitText();
    QString heldString(quint32 index) override;
    /// A name of traits in the table takes its place in the string table as it would read,
    /// made a string of its own only when referred to.
    void holdName(const QString &name);
    /// A string of `length` units at `offset` in block `block`, which it shares.
    QString blockText(qsizetype block, qsizetype offset, qsizetype length);

    /// The traits of an object read at `depth`; -1 when they cannot be read.
    qsizetype readObjectTraits(quint32 header, int depth);
    /// Inline traits, with their plan, as read before on this thread from the same bytes.
    struct KnownTraits
    {
        quint32 header = 0;
        QByteArray names; // the bytes of the class name and member names, each sent inline
        Traits traits;
        Plan plan;
    };
    /// The last few inline traits read on this thread: a gateway sends the same with each page.
    struct KnownTraitsCache
    {
        static constexpr qsizetype Size = 4;
        KnownTraits entries[Size];
        qsizetype next = 0; // the entry replaced next
    };
    static KnownTraitsCache &knownTraits();
    qsizetype readInlineTraits(quint32 header);
    const Plan &plan(qsizetype traitsIndex);
    /// Takes the next slot of the object table for an object read here.
    qsizetype hold();
    bool within(const Extent &extent) const;

    // Text waits here until some ads' worth is gathered: one allocation and one release for
    // several ads, and a reference within them costs no count. An ad's text is some hundreds of
    // units, so the last one read rarely takes the buffer beyond what is kept here.
    static constexpr qsizetype BlockUnits = 4096;
    QVarLengthArray<char16_t, BlockUnits + 2048> m_text;
    // A page's tables are kept here up to a page's worth: growing one is no small part of its
    // reading.
    QVarLengthArray<PendingField, 256> m_pendingFields;
    QVarLengthArray<HeldText, 1024> m_heldText;       // by string table index
    QVarLengthArray<const QString *, 64> m_heldNames; // in the traits table, which never moves
    qsizetype m_firstWaitingText = 0; // in m_heldText: the entries from here on wait in m_text
    // The string table's entries need no count of their own: the reader's counts of the block
    // keep them.
    QVarLengthArray<TextBlock, 32> m_blocks;
    QVarLengthArray<Held, 256> m_held; // by key: a 25-ad page holds some 150 objects
    std::deque<Plan> m_plans;          // by traits index
};
