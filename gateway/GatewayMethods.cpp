/*
 * Turns a service name, a method name and positional AMF arguments into either a result value or a
 * numbered fault. The constructor fills a table of methods with their argument counts and an
 * answering function; a call looks up its entry, checks the count, then runs that function. Paged
 * answers read their arguments through a small reader that remembers whether one had a wrong kind,
 * while other answers are values built once at construction. The count check must come first,
 * because the reader indexes required arguments without testing the size.
 */
#include "GatewayMethods.h"

#include "Catalogue.h"
#include "wire/remoting/VoMapping.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

/// Reads positional arguments the way a loosely typed PHP service would take them; the first
/// argument of a wrong kind marks the whole call invalid.
class Arguments
{
public:
    explicit Arguments(const QList<AmfValue> &values) : m_values(values) {}

    bool ok() const { return m_ok; }

    // A value that is no whole number reads as 0 and clears m_ok, so the 0 only keeps the
    // expression going and must not be trusted until ok() has been tested.
    int integer(qsizetype index) { return check(whole(m_values.at(index))).value_or(0); }

    /// The page cursor: absent when the client left it out.
    std::optional<int> cursor(qsizetype index)
    {
        // Only a missing trailing argument means no cursor; one that is present but not a whole
        // number also gives nothing, yet marks the call invalid.
        if (index >= m_values.size())
            return std::nullopt;
        return check(whole(m_values.at(index)));
    }

    /// A list of whole numbers, as an array or an ArrayCollection.
    QList<int> integers(qsizetype index)
    {
        const AmfValue &value = m_values.at(index);
        const AmfValue &list = value.isExternalizable() ? value.externalData() : value;
        m_ok = m_ok && list.isArray();
        QList<int> numbers;
        // One bad element puts a 0 in the list and invalidates the call, but the loop still runs
        // to the end.
        for (const AmfValue &element : list.elements())
            numbers.append(check(whole(element)).value_or(0));
        return numbers;
    }

    /// A criteria map: an anonymous object, or an associative array from an AMF0 client.
    SearchCriteria criteria(qsizetype index)
    {
        const AmfValue &map = m_values.at(index);
        SearchCriteria criteria;
        if (!map.isObject() && !map.isArray()) {
            m_ok = false;
            return criteria;
        }
        // The three readers below treat an absent key as no criterion, which is valid, and a
        // present key of the wrong kind as an error.
        const auto integerKey = [&](QStringView key) -> std::optional<int> {
            return map.contains(key) ? check(whole(map.value(key))) : std::nullopt;
        };
        const auto textKey = [&](QStringView key) -> std::optional<QString> {
            return map.contains(key) ? check(text(map.value(key))) : std::nullopt;
        };
        const auto numberKey = [&](QStringView key) -> std::optional<double> {
            return map.contains(key) ? check(number(map.value(key))) : std::nullopt;
        };
        criteria.marque = integerKey(u"marque");
        criteria.modele = textKey(u"modele");
        criteria.energie = integerKey(u"energie");
        criteria.categorie = integerKey(u"categorie");
        criteria.ville = textKey(u"ville");
        // Unlike the other keys this one bypasses check(), so its kind never invalidates the call.
        criteria.avecPhoto = map.value(u"avecPhoto").toBool();
        criteria.budgetMin = numberKey(u"budgetMin");
        criteria.budgetMax = numberKey(u"budgetMax");
        return criteria;
    }

private:
    // Validity only ever goes from true to false: a later good argument cannot undo an earlier bad
    // one.
    template<typename T> std::optional<T> check(std::optional<T> value)
    {
        m_ok = m_ok && value.has_value();
        return value;
    }

    static std::optional<double> number(const AmfValue &value)
    {
        if (value.isNumber())
            return value.toDouble();
        // A string holding a number counts as that number, such as "12.5". The isString() test
        // below keeps out other kinds whatever their toString() gives.
        bool ok = false;
        const double parsed = value.toString().toDouble(&ok);
        return value.isString() && ok ? std::optional(parsed) : std::nullopt;
    }

    // Accepts 12, 12.0 and "12", but not 12.5. The range test precedes the cast because converting
    // an out-of-range double to int is undefined; infinities fail it too, and NaN already fails
    // the comparison with its own floor.
    static std::optional<int> whole(const AmfValue &value)
    {
        const auto parsed = number(value);
        if (!parsed || *parsed != std::floor(*parsed) || std::abs(*parsed) > 2147483647.0)
            return std::nullopt;
        return int(*parsed);
    }

    // A whole number is accepted as text and written without decimals, so 7.0 becomes "7"; 7.5 is
    // refused.
    static std::optional<QString> text(const AmfValue &value)
    {
        if (value.isString())
            return value.toString();
        if (const auto id = whole(value))
            return QString::number(*id);
        return std::nullopt;
    }

    // Held by reference: the argument list must outlive this reader, which holds since each reader
    // lives within a single answer.
    const QList<AmfValue> &m_values;
    bool m_ok = true;
};

/// An ad as the service's database holds it: the record keeps descriptions with typographic
/// quotes, but the service writes straight ones (the catalogue itself never uses U+201D), and
/// clients are the ones to turn them.
AmfValue annonceValue(const Annonce &annonce)
{
    // The description is changed in a copy of the members and the object is rebuilt under the same
    // class name, so the catalogue's record stays as it was.
    const AmfValue record = VoMapping::toAmf(annonce);
    QList<AmfMember> members = record.members();
    for (AmfMember &member : members) {
        if (member.name == u"description"_s && member.value.isString()) {
            member.value = AmfValue::string(
                QString(member.value.toString()).replace(QChar(0x201D), QChar(u'"')));
        }
    }
    return AmfValue::typedObject(record.className(), members);
}

AmfValue annoncesValue(const AnnonceRecords &records)
{
    QList<AmfValue> list;
    for (const AnnoncePtr &annonce : records)
        list.append(annonceValue(*annonce));
    return AmfValue::array(list);
}

template<typename Record> AmfValue listValue(const QList<Record> &records)
{
    QList<AmfValue> list;
    for (const Record &record : records)
        list.append(VoMapping::toAmf(record));
    return AmfValue::array(list);
}

} // namespace

GatewayMethods::GatewayMethods(const Catalogue &catalogue)
{
    // The answers stored below capture this pointer, so the catalogue must outlive this object and
    // any copy of its table.
    const Catalogue *c = &catalogue;
    const auto pageAnswer = [](auto fetch) {
        return [fetch](const QList<AmfValue> &values) -> std::optional<AmfValue> {
            Arguments args(values);
            // The fetch runs even when an argument is bad, with 0 or nothing in its place; ok() is
            // only meaningful afterwards, and the records are then discarded.
            const AnnonceRecords records = fetch(args);
            return args.ok() ? std::optional(annoncesValue(records)) : std::nullopt;
        };
    };
    // The value is captured when the table is built and returned for every call. The arguments are
    // ignored here, so only their number is checked, as for the two Mail methods.
    const auto constant = [](AmfValue value) {
        return [value](const QList<AmfValue> &) -> std::optional<AmfValue> { return value; };
    };

    // Each entry gives service, method, required count, total count and answer. The counts must
    // cover the indexes the answer reads: an index at or above the required count may only be read
    // with cursor(). The arguments of one fetch may be evaluated in any order, which is harmless
    // because each names its own index.
    m_methods = {
        {u"Nouvelles"_s, u"getNewAnnonces"_s, 1, 2, pageAnswer([c](Arguments &args) {
             return c->newAnnonces(args.integer(0), args.cursor(1));
         })},
        {u"Top"_s, u"getTopAnnonces"_s, 1, 2, pageAnswer([c](Arguments &args) {
             return c->topAnnonces(args.integer(0), args.cursor(1));
         })},
        {u"Marques"_s, u"getAnnoncesByMarqueId"_s, 2, 3, pageAnswer([c](Arguments &args) {
             return c->annoncesByMarque(args.integer(0), args.integer(1), args.cursor(2));
         })},
        {u"Marques"_s, u"getAllMarques"_s, 0, 0, constant(listValue(c->marques(false)))},
        {u"BonnesAffaires"_s, u"getBonnesAffaires"_s, 1, 1,
         pageAnswer([c](Arguments &args) { return c->bonnesAffaires(args.integer(0)); })},
        // The answer is the current list whatever the client holds.
        {u"BonnesAffaires"_s, u"synchBonnesAffaires"_s, 2, 2, pageAnswer([c](Arguments &args) {
             // Called only for its check: the list is thrown away, but a malformed one still makes
             // the call invalid.
             args.integers(0);
             return c->bonnesAffaires(args.integer(1));
         })},
        {u"Search"_s, u"getAllMarques"_s, 0, 0, constant(listValue(c->marques(true)))},
        {u"Search"_s, u"getVilles"_s, 0, 0, constant(listValue(c->villes()))},
        {u"Search"_s, u"submitSearch"_s, 2, 3, pageAnswer([c](Arguments &args) {
             return c->search(args.criteria(0), args.integer(1), args.cursor(2));
         })},
        {u"Mail"_s, u"contacterAnnonceur"_s, 10, 10, constant(AmfValue::boolean(true))},
        {u"Mail"_s, u"envoyerAUnAmi"_s, 7, 7, constant(AmfValue::boolean(true))},
    };
}

GatewayMethods::Outcome GatewayMethods::call(const QString &service, const QString &method,
                                             const QList<AmfValue> &arguments) const
{
    const QString name = service + u'.' + method;
    const auto found = std::find_if(m_methods.cbegin(), m_methods.cend(), [&](const Method &m) {
        return m.service == service && m.name == method;
    });
    if (found == m_methods.cend())
        return {true, {}, UnknownMethod, u"Méthode inconnue : "_s + name};

    // For a method taking 1 to 2 arguments, 3 are refused with "1 à 2" as the expected count; when
    // both limits are equal, a single number is shown.
    const auto count = arguments.size();
    if (count < found->requiredArguments || count > found->totalArguments) {
        const QString expected =
            found->requiredArguments == found->totalArguments
                ? QString::number(found->totalArguments)
                : u"%1 à %2"_s.arg(found->requiredArguments).arg(found->totalArguments);
        // The three texts are given to one arg() call, which substitutes them in a single pass, so
        // a percent sign in the client's method name is not taken for a placeholder.
        return {true,
                {},
                WrongArgumentCount,
                u"Nombre de paramètres incorrect pour %1 : %2 attendus, %3 reçus"_s.arg(
                    name, expected, QString::number(count))};
    }
    const auto result = found->answer(arguments);
    if (!result)
        return {true, {}, InvalidArgument, u"Paramètre invalide pour "_s + name};
    return {false, *result, 0, {}};
}
