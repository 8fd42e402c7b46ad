// Records to and from the wire: what a standard gateway sends reads into the records, and the
// records we send look like what it sends.

#include "support/AmfTestHelpers.h"

#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/VoMapping.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Both the decoded reply and its result are used unchecked, so the name must be that of a capture
// that decodes as a successful answer to call "/1".
AmfValue capturedResult(const QString &name)
{
    return Flex::decodeReply(amfVector(name), u"/1"_s)->result;
}

/// The same object without its alias: what a gateway sends for a plain PHP array.
AmfValue anonymous(const AmfValue &typed)
{
    // Only lists are followed: their elements are stripped in turn, and an ArrayCollection comes
    // out as a plain array. An object held directly by a member keeps its alias, and list elements
    // must be objects, since a text or number has no members to copy.
    QList<AmfMember> members;
    for (const AmfMember &m : typed.members()) {
        const auto list = VoMapping::list(m.value);
        if (!list) {
            members.append(m);
            continue;
        }
        QList<AmfValue> elements;
        for (const AmfValue &e : *list)
            elements.append(anonymous(e));
        members.append({m.name, AmfValue::array(elements)});
    }
    return AmfValue::anonymousObject(members);
}

} // namespace

// The captured replies serve as the reference in both directions: one group of tests reads them
// into records, another writes the records back and compares with the capture. The tables then
// cover what the captures do not show, such as list wrappers, loosely typed fields and the limits
// of wire integers.
class TestVoMapping : public QObject
{
    Q_OBJECT

private slots:
    void capturedAdsReadIntoRecords();
    void eachObjectOfAListReadsItsOwnMembers();
    void capturedBrandsReadIntoRecords();
    void recordsWriteAsTheGatewaySendsThem();
    void listForms_data();
    void listForms();
    void looseFieldTypes_data();
    void looseFieldTypes();
    void numbersGoAsIntegersWhenTheyFit_data();
    void numbersGoAsIntegersWhenTheyFit();
    void variantArguments();
};

// Literal values are checked on the first ad, and the last is compared with the wire value, which
// shows that the reading ran through the whole page in order.
void TestVoMapping::capturedAdsReadIntoRecords()
{
    const AmfValue page = capturedResult(u"resp_getNewAnnonces.amf"_s);
    const std::optional<AnnonceRecords> ads = VoMapping::annonces(page);
    QVERIFY(ads);
    QCOMPARE(ads->size(), 25);
    const Annonce &a = *ads->first();
    QCOMPARE(a.id, 1060);
    QCOMPARE(a.title, u"Peugeot 308"_s);
    QCOMPARE(a.prix, u"217 500 DH"_s);
    QCOMPARE(a.annee, u"2015"_s);
    QCOMPARE(a.vue, u"735"_s); // an integer on the wire
    QCOMPARE(a.ville, u"Oujda"_s);
    QVERIFY(a.description().startsWith(u"Vends Peugeot 308 2015, 149 500 km, essence, première"_s));
    QCOMPARE(a.detailPreview,
             u"<font size=\"14\"><b>Peugeot 308</b> 2015 - 217 500 DH<br/>Oujda</font>"_s);
    QVERIFY(!a.is_vendu);
    QCOMPARE(a.images.size(), 4);
    QCOMPARE(a.images[3].id, 10603);
    QCOMPARE(a.images[3].source, u"http://img.peer.invalid/photos/1060_4.jpg"_s);
    QCOMPARE(ads->last()->id, page.elements().last().value(u"id").toInt());

    // The same page from a gateway sending anonymous objects reads the same.
    QList<AmfValue> plain;
    for (const AmfValue &e : page.elements())
        plain.append(anonymous(e));
    // The ads and the objects in their lists have all lost their alias here, so the records must
    // be recognised by their members alone.
    const std::optional<AnnonceRecords> fromPlain = VoMapping::annonces(AmfValue::array(plain));
    QVERIFY(fromPlain);
    // Comparing the written forms covers every field that toAmf() sends, without naming them one
    // by one.
    QCOMPARE(VoMapping::toAmf(*fromPlain->at(7)), VoMapping::toAmf(*ads->at(7)));
}

// A list may mix traits: the same fields in another order, fewer of them, or with no alias.
// Each object's members are matched by name, whatever the objects before it held where.
void TestVoMapping::eachObjectOfAListReadsItsOwnMembers()
{
    const AmfValue page = capturedResult(u"resp_getNewAnnonces.amf"_s);
    const AmfValue &first = page.elements().at(0);
    const AmfValue &second = page.elements().at(1);
    QList<AmfMember> reversed = second.members();
    std::reverse(reversed.begin(), reversed.end());
    const QList<AmfMember> few = {member("title", AmfValue::string(u"Clio"_s)),
                                  member("id", AmfValue::integer(7))};
    // The ads come in four layouts in a row: full, reversed, two members only, full again. A
    // reader that reused the positions found in an earlier object would put values into the wrong
    // fields from the second ad on.
    const std::optional<AnnonceRecords> ads = VoMapping::annonces(
        AmfValue::array({first, AmfValue::typedObject(VoMapping::AnnonceClass, reversed),
                         AmfValue::anonymousObject(few), first}));
    QVERIFY(ads);
    QCOMPARE(ads->size(), 4);
    // Reading the same ad alone, in its original order, gives the reference for the reversed one.
    QCOMPARE(VoMapping::toAmf(*ads->at(1)), VoMapping::toAmf(*VoMapping::annonce(second)));
    QCOMPARE(ads->at(1)->title, second.value(u"title").toString());
    QCOMPARE(ads->at(2)->id, 7);
    QCOMPARE(ads->at(2)->title, u"Clio"_s);
    // The short object has no price, so the field must be empty and not hold the one read from the
    // ad before it.
    QCOMPARE(ads->at(2)->prix, QString());
    // The first layout must still read correctly after two different ones have passed.
    QCOMPARE(VoMapping::toAmf(*ads->at(3)), VoMapping::toAmf(*ads->at(0)));
    QCOMPARE(ads->at(0)->id, 1060);
}

// Identifiers differ in type between records: a brand's is a number, while those of its models and
// of the towns are text.
void TestVoMapping::capturedBrandsReadIntoRecords()
{
    const std::optional<MarqueRecords> marques =
        VoMapping::marques(capturedResult(u"resp_search_getAllMarques.amf"_s));
    QVERIFY(marques);
    QCOMPARE(marques->size(), 7);
    const Marque &renault = *marques->first();
    QCOMPARE(renault.id, 1);
    QCOMPARE(renault.name, u"Renault"_s);
    QCOMPARE(renault.file_logo, u"logos/renault.png"_s);
    QCOMPARE(renault.models.size(), 4);
    QCOMPARE(renault.models[0].id, u"101"_s);
    QCOMPARE(renault.models[0].title, u"Renault Clio"_s);
    QCOMPARE(renault.models[0].file, u"modeles/renault_clio.png"_s);

    const AmfValue types = capturedResult(u"resp_types.amf"_s);
    // The capture holds the two towns as separate members, so they are put into a list by hand to
    // suit villes().
    const auto villes =
        VoMapping::villes(AmfValue::array({types.value(u"typed"), types.value(u"typedAgain")}));
    QVERIFY(villes);
    QCOMPARE(*villes, (QList<Ville>{{u"1"_s, u"Casablanca"_s}, {u"2"_s, u"Rabat"_s}}));
}

// What we send for a record is, value for value and type for type, what the standard gateway
// sent for it: same alias, same member order, integers where it sends integers.
void TestVoMapping::recordsWriteAsTheGatewaySendsThem()
{
    const AmfValue page = capturedResult(u"resp_getNewAnnonces.amf"_s);
    const AnnonceRecords ads = *VoMapping::annonces(page);
    // Whole values are compared, so a missing, extra or differently typed member fails. The view
    // count of the first ad shows the difficulty: it arrives as the integer 735, is kept as the
    // text "735" and must leave as an integer again.
    for (qsizetype i = 0; i < ads.size(); ++i)
        QCOMPARE(VoMapping::toAmf(*ads[i]), page.elements()[i]);
    const AmfValue brands = capturedResult(u"resp_search_getAllMarques.amf"_s);
    const MarqueRecords marques = *VoMapping::marques(brands);
    for (qsizetype i = 0; i < marques.size(); ++i)
        QCOMPARE(VoMapping::toAmf(*marques[i]), brands.elements()[i]);
    const AmfValue ville = capturedResult(u"resp_types.amf"_s).value(u"typed");
    QCOMPARE(VoMapping::toAmf(*VoMapping::ville(ville)), ville);
}

// A list is accepted or refused as a whole: one unsuitable element gives no list at all, not a
// shorter one. An empty list is a valid answer with 0 records and must stay distinct from a
// refusal.
void TestVoMapping::listForms_data()
{
    QTest::addColumn<AmfValue>("value");
    QTest::addColumn<int>("count"); // -1: not a list of ads
    const AmfValue ad =
        AmfValue::typedObject(VoMapping::AnnonceClass, {member("id", AmfValue::integer(5))});
    const AmfValue plainAd = AmfValue::anonymousObject({member("id", AmfValue::integer(6))});
    QTest::newRow("array") << AmfValue::array({ad, plainAd}) << 2;
    QTest::newRow("empty array") << AmfValue::array({}) << 0;
    QTest::newRow("ArrayCollection") << AmfValue::arrayCollection({ad, ad, ad}) << 3;
    QTest::newRow("empty ArrayCollection") << AmfValue::arrayCollection({}) << 0;
    QTest::newRow("vector of objects")
        << AmfValue::vectorObject(VoMapping::AnnonceClass, {ad}) << 1;
    QTest::newRow("true") << AmfValue::boolean(true) << -1;
    QTest::newRow("null") << AmfValue::null() << -1;
    QTest::newRow("one ad, not in a list") << ad << -1;
    // The ad sits under a key and not at an index, so the array does not count as a list even
    // though its value would be readable.
    QTest::newRow("string-keyed array") << AmfValue::array({}, {member("a", ad)}) << -1;
    // An object without alias is taken for an ad, as the first row shows, but one that carries
    // another record's alias is not.
    QTest::newRow("another record in the list")
        << AmfValue::array({ad, AmfValue::typedObject(VoMapping::MarqueClass, {})}) << -1;
    QTest::newRow("a number in the list") << AmfValue::array({ad, AmfValue::integer(1)}) << -1;
}

void TestVoMapping::listForms()
{
    QFETCH(AmfValue, value);
    QFETCH(int, count);
    const std::optional<AnnonceRecords> ads = VoMapping::annonces(value);
    // A count of 0 still requires a value; only -1 requires none.
    QCOMPARE(ads.has_value(), count >= 0);
    if (ads)
        QCOMPARE(ads->size(), count);
}

// An unsuitable field never refuses the record. It is converted where that makes sense and
// otherwise left at its default, in contrast to a list of ads, which one wrong element
// invalidates.
void TestVoMapping::looseFieldTypes_data()
{
    QTest::addColumn<AmfValue>("object");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("vue");
    QTest::addColumn<bool>("isVendu");
    QTest::addColumn<QString>("equipements");
    QTest::addColumn<int>("images");
    // Numbers and flags sent as text are converted: "12" gives the number 12 and "1" gives true.
    // The reverse happens for a text field, where the boolean false becomes the word "false", and
    // a null list counts as empty.
    QTest::newRow("PHP strings") << AmfValue::anonymousObject(
                                        {member("id", AmfValue::string(u"12"_s)),
                                         member("vue", AmfValue::string(u"7"_s)),
                                         member("is_vendu", AmfValue::string(u"1"_s)),
                                         member("equipements", AmfValue::boolean(false)),
                                         member("images", AmfValue::null())})
                                 << 12 << u"7"_s << true << u"false"_s << 0;
    // 3e9 is above the largest 32-bit int, 2 147 483 647, so the identifier becomes 0 and not a
    // wrapped number. The fraction in 1.5 survives because that field is text.
    QTest::newRow("doubles") << AmfValue::anonymousObject({member("id", AmfValue::number(3e9)),
                                                           member("vue", AmfValue::number(1.5)),
                                                           member("is_vendu", AmfValue::number(0))})
                             << 0 << u"1.5"_s << false << QString() << 0;
    QTest::newRow("images in an ArrayCollection")
        << AmfValue::anonymousObject(
               {member("id", AmfValue::integer(1)),
                member("images", AmfValue::arrayCollection({AmfValue::anonymousObject(
                                     {member("id", AmfValue::integer(2))})}))})
        << 1 << QString() << false << QString() << 1;
    // A text where a list belongs leaves the images empty, and the absent identifier reads as 0.
    QTest::newRow("images not a list")
        << AmfValue::anonymousObject({member("images", AmfValue::string(u"x"_s))}) << 0 << QString()
        << false << QString() << 0;
}

void TestVoMapping::looseFieldTypes()
{
    QFETCH(AmfValue, object);
    QFETCH(int, id);
    QFETCH(QString, vue);
    QFETCH(bool, isVendu);
    QFETCH(QString, equipements);
    QFETCH(int, images);
    const std::optional<Annonce> a = VoMapping::annonce(object);
    QVERIFY(a);
    QCOMPARE(a->id, id);
    QCOMPARE(a->vue, vue);
    QCOMPARE(a->is_vendu, isVendu);
    QCOMPARE(a->equipements, equipements);
    QCOMPARE(a->images.size(), images);
}

// AMF3 integers are signed and 29 bits wide, so the largest is 2^28 - 1 = 268 435 455. The value
// one above it, 1 << 28, must travel as a double, as must everything from there up to the 32-bit
// maximum.
void TestVoMapping::numbersGoAsIntegersWhenTheyFit_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<AmfValue>("wire");
    QTest::newRow("small") << 1060 << AmfValue::integer(1060);
    QTest::newRow("negative") << -1 << AmfValue::integer(-1);
    QTest::newRow("largest integer")
        << AmfValue::IntegerMax << AmfValue::integer(AmfValue::IntegerMax);
    QTest::newRow("beyond 29 bits") << (1 << 28) << AmfValue::number(1 << 28);
    QTest::newRow("32-bit maximum") << INT_MAX << AmfValue::number(INT_MAX);
}

void TestVoMapping::numbersGoAsIntegersWhenTheyFit()
{
    QFETCH(int, id);
    QFETCH(AmfValue, wire);
    Annonce a;
    a.id = id;
    // The same number is also stored as text, since a text field made of digits follows the same
    // integer or double rule when written.
    a.vue = QString::number(id);
    const AmfValue value = VoMapping::toAmf(a);
    QCOMPARE(value.value(u"id"), wire);
    QCOMPARE(value.value(u"vue"), wire);
    QCOMPARE(value.value(u"title"), AmfValue::null()); // a null text is null, not ""
    // A double represents every 32-bit int exactly, so even the rows that leave the integer range
    // come back unchanged.
    QCOMPARE(VoMapping::annonce(value)->id, id);
    QCOMPARE(VoMapping::fromVariant(id), wire);
}

// Arguments and expectations correspond by position, so a new case must be added at the same place
// in both lists.
void TestVoMapping::variantArguments()
{
    Marque marque;
    marque.id = 3;
    marque.name = u"Dacia"_s;
    // The choice of wire type follows the value and not the C++ type: the double 3.0 goes as the
    // integer 3, while 2.5 stays a double. A QList<int> becomes an array just as a QVariantList
    // does, a shared record is written as toAmf() writes it, and a value already in wire form
    // passes through unchanged.
    const QVariantList arguments{14,
                                 2.5,
                                 3.0,
                                 true,
                                 u"Fès"_s,
                                 QVariant(),
                                 QVariantList{1, 2},
                                 QVariantMap{{u"b"_s, 1}, {u"a"_s, u"x"_s}},
                                 QVariant::fromValue(std::make_shared<Marque>(marque)),
                                 QVariant::fromValue(QList<int>{7, 8}),
                                 QVariant::fromValue(AmfValue::xml(u"<a/>"_s))};
    QList<AmfValue> values;
    for (const QVariant &v : arguments)
        values.append(VoMapping::fromVariant(v));
    // QVariantMap sorts its keys, so "a" comes before "b" here although the map was filled the
    // other way round.
    const QList<AmfValue> expected{AmfValue::integer(14),
                                   AmfValue::number(2.5),
                                   AmfValue::integer(3),
                                   AmfValue::boolean(true),
                                   AmfValue::string(u"Fès"_s),
                                   AmfValue::null(),
                                   AmfValue::array({AmfValue::integer(1), AmfValue::integer(2)}),
                                   AmfValue::anonymousObject({member("a", AmfValue::string(u"x"_s)),
                                                              member("b", AmfValue::integer(1))}),
                                   VoMapping::toAmf(marque),
                                   AmfValue::array({AmfValue::integer(7), AmfValue::integer(8)}),
                                   AmfValue::xml(u"<a/>"_s)};
    QCOMPARE(values, expected);
}

QTEST_GUILESS_MAIN(TestVoMapping)
#include "tst_vomapping.moc"
