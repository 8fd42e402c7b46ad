// A reply page read straight from its bytes into records gives what reading it through the
// values gives, whatever the bytes hold; and the pages gateways send take the straight way.

#include "support/AmfTestHelpers.h"

#include "wire/amf/FlexMessaging.h"
#include "wire/remoting/AnnoncePageReader.h"
#include "wire/remoting/VoMapping.h"

using namespace Qt::StringLiterals;

namespace {

const QString Uri = u"/1"_s;

// Wraps a body in the same result envelope each time, so rows built with it differ only in their
// body.
QByteArray replyOf(const AmfValue &body)
{
    return Flex::encodeResult({Uri, u"C"_s, {}, u"M"_s, 0}, body);
}

/// An AcknowledgeMessage of our own making, with members after its body.
QByteArray acknowledgement(QList<AmfMember> members)
{
    // Built by hand so that a row chooses the members and their order, which replyOf() does not
    // allow. The target is the Uri plus /onResult, here /1/onResult.
    AmfPacket packet;
    packet.version = 0;
    packet.messages.append({Uri + u"/onResult"_s, QString(),
                            AmfValue::typedObject(Flex::AcknowledgeMessageClass, members),
                            AmfEncoding::Amf3});
    return packet.encode();
}

// Decoded on the first call and kept for the rest of the run; the rows take their ads from this
// list by index.
const QList<AmfValue> &capturedAds()
{
    static const QList<AmfValue> ads =
        Flex::decodeReply(amfVector(u"resp_getNewAnnonces.amf"_s), Uri)->result.elements();
    return ads;
}

/// An ad of the captured page with some members replaced (the others keep their order).
AmfValue adWith(int index, const QList<AmfMember> &changes)
{
    QList<AmfMember> members = capturedAds().at(index).members();
    for (const AmfMember &change : changes) {
        // Each change must name a member the captured ad already has, since the position found is
        // written to directly. New members need an object built by other means, as the dynamic ad
        // row does.
        const auto at = std::find_if(members.begin(), members.end(),
                                     [&](const AmfMember &m) { return m.name == change.name; });
        *at = change;
    }
    return AmfValue::typedObject(VoMapping::AnnonceClass, members);
}

/// `reply` with the bytes of `placeholder`, a string of it, replaced by `text` of the same
/// length: text our encoder would never write, malformed or not. Nothing, which reads as no
/// reply, for a placeholder not found once or not as long.
QByteArray withText(QByteArray reply, const QByteArray &placeholder, const QByteArray &text)
{
    if (placeholder.size() != text.size() || reply.count(placeholder) != 1)
        return {};
    return reply.replace(placeholder, text);
}

AmfValue text(const char *utf8)
{
    return AmfValue::string(QString::fromUtf8(utf8));
}

AmfValue picture(int id)
{
    return AmfValue::typedObject(
        VoMapping::ImageClass,
        {member("id", AmfValue::integer(id)),
         member("source", AmfValue::string(u"http://127.0.0.1/%1"_s.arg(id))),
         member("isBonneAffaire", AmfValue::boolean(false)),
         member("isFavoris", AmfValue::boolean(true))});
}

/// What a case keeps of a page's records before they are freed.
struct Kept
{
    QStringList texts;
    QList<Annonce> records;
};
using Keeping = void (*)(AnnonceRecords &ads, Kept &kept);

} // namespace

Q_DECLARE_METATYPE(Keeping)

class TestPageReply : public QObject
{
    Q_OBJECT

private slots:
    void readsAsThroughValues_data();
    void readsAsThroughValues();
    void readsAfterOtherPages_data();
    void readsAfterOtherPages();
    void textsShareTheirData();
    void keptTextsOutliveTheirRecords_data();
    void keptTextsOutliveTheirRecords();

private:
    /// Reads `bytes` straight (or not, as `straight` says) as through the values: `ads` ads, or
    /// -1 for no page.
    void comparesWithValues(const QByteArray &bytes, AmfLimits limits, bool straight, int ads);
};

void TestPageReply::readsAsThroughValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<AmfLimits>("limits");
    QTest::addColumn<bool>("straight"); // read without the values
    QTest::addColumn<int>("ads");       // -1: no page

    const QList<AmfValue> &ads = capturedAds();
    const QByteArray captured = amfVector(u"resp_getNewAnnonces.amf"_s);
    const AmfLimits limits;
    const AmfValue brand = AmfValue::typedObject(VoMapping::MarqueClass, {});
    const AmfValue images = ads[0].value(u"images");
    const AmfValue shared = picture(7);

    QTest::newRow("captured page") << captured << limits << true << 25;
    QTest::newRow("empty page") << amfVector(u"resp_getNewAnnonces_end.amf"_s) << limits << true
                                << 0;
    QTest::newRow("an ad twice") << replyOf(AmfValue::array({ads[0], ads[1], ads[0]})) << limits
                                 << true << 3;
    QTest::newRow("pictures of one ad in another")
        << replyOf(AmfValue::array({ads[0], adWith(1, {member("images", images)})})) << limits
        << true << 2;
    QTest::newRow("one picture twice, and in another ad")
        << replyOf(AmfValue::array(
               {adWith(0, {member("images", AmfValue::array({shared, picture(8), shared}))}),
                adWith(1, {member("images", AmfValue::array({picture(9), shared}))})}))
        << limits << true << 2;
    QTest::newRow("a null and a brand among the ads")
        << replyOf(AmfValue::array({ads[0], AmfValue::null(), brand, ads[1], brand})) << limits
        << true << 2;
    QTest::newRow("anonymous ad") << replyOf(AmfValue::array(
                                         {AmfValue::anonymousObject(ads[2].members()), ads[2]}))
                                  << limits << true << 2;
    QTest::newRow("fields of other types")
        << replyOf(AmfValue::array(
               {adWith(3, {member("id", AmfValue::string(u" 12"_s)),
                           member("vue", AmfValue::number(1.5)),
                           member("is_vendu", AmfValue::integer(1)),
                           member("title", AmfValue::null()), member("prix", AmfValue::undefined()),
                           member("description", AmfValue::string(u"\"neuve\""_s)),
                           member("images", AmfValue::arrayCollection({picture(4)}))}),
                adWith(4, {member("images", AmfValue::null()),
                           member("isFavoris", AmfValue::string(u"false"_s))}),
                adWith(5, {member("vue", AmfValue::integer(AmfValue::IntegerMin))}),
                adWith(6, {member("vue", AmfValue::integer(0))}),
                adWith(7, {member("vue", AmfValue::integer(-7))}),
                adWith(8, {member("vue", AmfValue::integer(AmfValue::IntegerMax))})}))
        << limits << true << 6;
    QTest::newRow("dynamic ad, a field twice, members that are no field")
        << replyOf(AmfValue::array(
               {AmfValue::object(VoMapping::AnnonceClass, {member("id", AmfValue::integer(1))},
                                 {member("title", AmfValue::string(u"Clio"_s))}, true),
                AmfValue::typedObject(VoMapping::AnnonceClass,
                                      {member("title", AmfValue::string(u"a"_s)),
                                       member("title", AmfValue::string(u"b"_s))}),
                AmfValue::typedObject(VoMapping::AnnonceClass,
                                      {member("couleur", AmfValue::array({ads[5]})),
                                       member("id", AmfValue::integer(3))})}))
        << limits << true << 3;
    QTest::newRow("text of every length and kind of character")
        << replyOf(AmfValue::array({adWith(
               0, {member("title", text("Fès")), member("prix", text("1234567")),
                   member("annee", text("12345678")), member("modele", text("é1234567")),
                   member("energie", text("1234567é")), member("ville", text("0123456789abcdeé")),
                   member("annonceur", text("0123456789abcdefé")),
                   member("category", text("€ — 東京 😀 \xEF\xBB\xBF")),
                   member("description", text("Vends, première main, à débattre. "
                                              "Très bon état, carnet d'entretien à jour; "
                                              "\"neuve\"")),
                   member("equipements", text("ABS, GPS, Sièges cuir, Régulateur")),
                   member("detailPreview", text(""))})}))
        << limits << true << 1;
    const QByteArray placeholders = replyOf(AmfValue::array(
        {adWith(0, {member("title", text("@1@1")), member("modele", text("@2@2@2")),
                    member("ville", text("abcdefgh@3@3@3@3@3")), member("energie", text("@4@4")),
                    member("category", text("@5@5@5")), member("annonceur", text("@6@6")),
                    member("prix", text("@7@7@7@7")), member("annonceurTel", text("@8@")),
                    member("thumb", text("Z9Z9")), member("link", text("Z9Z9"))})}));
    QByteArray malformed = withText(placeholders, "@1@1",
                                    "\xC3(\xE9"
                                    "a");
    malformed = withText(malformed, "@2@2@2",
                         "\xEF\xBB\xBF"
                         "abc");
    malformed = withText(malformed, "abcdefgh@3@3@3@3@3",
                         "abcdefgh\xED\xA0\x80"
                         "ab\xF4\x90\x80\x80z");
    malformed = withText(malformed, "@4@4", "\xC0\x80\xE0\x80");
    malformed = withText(malformed, "@5@5@5", "ab\xF0\x9F\x98x");
    malformed = withText(malformed, "@6@6", "\x80\xBF\xFE\xFF");
    malformed = withText(malformed, "@7@7@7@7", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F");
    malformed = withText(malformed, "@8@", "\xEF\xBB\xBF"); // no text once its mark is dropped
    QTest::newRow("malformed UTF-8 and a leading byte order mark")
        << malformed << limits << true << 1;
    // Texts referred to within their ad, from a later ad, by a member that is no field, by the
    // name of a class, and by the message after the page.
    QTest::newRow("texts referred to")
        << replyOf(AmfValue::array(
               {adWith(0, {member("title", text("Clio")), member("modele", text("Clio")),
                           member("vue", text("vo.Image"))}),
                adWith(1, {member("title", text("Clio")), member("images", images)}),
                AmfValue::typedObject(VoMapping::AnnonceClass,
                                      {member("couleur", text("Clio")),
                                       member("title", text("Clio")),
                                       member("id", AmfValue::integer(3))})}))
        << limits << true << 3;
    QTest::newRow("a text of the page referred to after it")
        << acknowledgement({member("body", AmfValue::array({adWith(2, {})})),
                            member("destination", ads[2].value(u"ville"))})
        << limits << true << 1;
    // The names of traits read before on this thread, referred to by a field and by a value.
    QTest::newRow("names of known traits referred to")
        << replyOf(AmfValue::array(
               {adWith(0, {member("category", text("ville")), member("id", text("title"))})}))
        << limits << true << 1;
    // The ids of the message, which nothing reads, referred to by the page (one malformed).
    QTest::newRow("ids of the message referred to")
        << withText(acknowledgement({member("clientId", text("Clio")),
                                     member("messageId", text("")),
                                     member("correlationId", text("@9@9")),
                                     member("body", AmfValue::array({adWith(
                                                        1, {member("title", text("Clio")),
                                                            member("id", text("Clio")),
                                                            member("modele", text("@9@9"))})}))}),
                    "@9@9",
                    "\xC3(\xE9"
                    "a")
        << limits << true << 1;
    QTest::newRow("ArrayCollection")
        << replyOf(AmfValue::arrayCollection({ads[0], ads[6]})) << limits << true << 2;
    QTest::newRow("true") << amfVector(u"resp_contacterAnnonceur_true.amf"_s) << limits << true
                          << -1;
    QTest::newRow("one ad, not in a list") << replyOf(ads[0]) << limits << true << -1;
    QTest::newRow("vector of ads")
        << replyOf(AmfValue::vectorObject(VoMapping::AnnonceClass, {ads[0]})) << limits << true
        << 1;

    // What the straight reading leaves to the values.
    QTest::newRow("a number among the pictures")
        << replyOf(AmfValue::array(
               {adWith(0, {member("images", AmfValue::array({picture(1), AmfValue::integer(2)}))}),
                ads[1]}))
        << limits << false << 2;
    QTest::newRow("string-keyed array")
        << replyOf(AmfValue::array({}, {member("a", ads[0])})) << limits << false << -1;
    QTest::newRow("an ad of the page referred to after it")
        << acknowledgement({member("body", AmfValue::array({ads[0]})),
                            member("headers", AmfValue::anonymousObject({member("a", ads[0])}))})
        << limits << false << 1;
    QTest::newRow("pictures referred to by a field of another type")
        << replyOf(AmfValue::array({ads[0], adWith(1, {member("title", images)})})) << limits
        << false << 2;
    QByteArray markedTarget = captured;
    markedTarget.replace(6, 13, QByteArray("\x00\x0E\xEF\xBB\xBF/1/onResult", 16));
    QTest::newRow("a target spelt with a byte order mark") << markedTarget << limits << false << 25;
    QTest::newRow("fault") << amfVector(u"resp_fault.amf"_s) << limits << false << -1;
    QTest::newRow("truncated") << captured.chopped(1) << limits << false << -1;
    QTest::newRow("trailing byte") << captured + '\0' << limits << false << -1;
    QTest::newRow("expands beyond the limit") << captured << AmfLimits{64, 200} << false << -1;
    QTest::newRow("deeper than the limit") << captured << AmfLimits{4, 1 << 20} << false << -1;
    QTest::newRow("deep enough") << captured << AmfLimits{5, 1 << 20} << true << 25;
}

void TestPageReply::readsAsThroughValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(AmfLimits, limits);
    QFETCH(bool, straight);
    QFETCH(int, ads);
    comparesWithValues(bytes, limits, straight, ads);
}

void TestPageReply::comparesWithValues(const QByteArray &bytes, AmfLimits limits, bool straight,
                                       int ads)
{
    QCOMPARE(AnnoncePageReader::read(bytes, Uri, limits).has_value(), straight);
    QString error;
    QString valuesError;
    const std::optional<VoMapping::PageReply> reply =
        AnnoncePageReader::decode(bytes, Uri, &error, limits);
    const std::optional<VoMapping::PageReply> expected =
        VoMapping::decodePageReplyAsValues(bytes, Uri, &valuesError, limits);
    QCOMPARE(reply.has_value(), expected.has_value());
    QCOMPARE(error, valuesError);
    if (!reply) {
        QCOMPARE(ads, -1);
        return;
    }
    QCOMPARE(reply->isFault, expected->isFault);
    QCOMPARE(reply->faultCode, expected->faultCode);
    QCOMPARE(reply->faultString, expected->faultString);
    QCOMPARE(reply->page.has_value(), expected->page.has_value());
    QCOMPARE(reply->page ? int(reply->page->annonces.size()) : -1, ads);
    if (!reply->page)
        return;
    QCOMPARE(reply->page->unreadable, expected->page->unreadable);
    for (qsizetype i = 0; i < ads; ++i) {
        const Annonce &got = *reply->page->annonces[i];
        const Annonce &want = *expected->page->annonces[i];
        QCOMPARE(VoMapping::toAmf(got), VoMapping::toAmf(want));
        QVERIFY(got == want);
    }
}

// Pages read one after the other on one thread, as a feed reads them: the traits of a class that
// a page repeats are those of its own bytes, whatever came before with the same class name.
void TestPageReply::readsAfterOtherPages_data()
{
    QTest::addColumn<QByteArrayList>("pages");
    QTest::addColumn<QList<int>>("ads"); // of each page

    const QList<AmfValue> &ads = capturedAds();
    const QByteArray captured = amfVector(u"resp_getNewAnnonces.amf"_s);
    // Two names of one length, "ville" and "thumb", in each other's place.
    QList<AmfMember> swapped = ads[0].members();
    const auto place = [&swapped](QStringView name) {
        return std::find_if(swapped.begin(), swapped.end(),
                            [&](const AmfMember &m) { return m.name == name; });
    };
    std::iter_swap(place(u"ville"), place(u"thumb"));
    const AmfValue swappedAd = AmfValue::typedObject(VoMapping::AnnonceClass, swapped);
    QList<AmfMember> renamed = ads[0].members();
    renamed[0].name = u"ix"_s; // as long as "id"
    const AmfValue renamedAd = AmfValue::typedObject(VoMapping::AnnonceClass, renamed);
    // The names referred to, in the same bytes, stand for other texts in each page.
    const auto referring = [](const char *first, const char *second, const AmfValue &ad) {
        return acknowledgement({member("destination", text(first)),
                                member("clientId", text(second)),
                                member("body", AmfValue::array({ad}))});
    };

    QTest::newRow("names in another order")
        << QByteArrayList{captured, replyOf(AmfValue::array({swappedAd, ads[1]})), captured}
        << QList<int>{25, 2, 25};
    QTest::newRow("a name of the same length")
        << QByteArrayList{captured, replyOf(AmfValue::array({renamedAd})), captured}
        << QList<int>{25, 1, 25};
    QTest::newRow("names referred to")
        << QByteArrayList{referring("ville", "thumb", ads[0]),
                          referring("thumb", "ville", swappedAd), captured}
        << QList<int>{1, 1, 25};
}

void TestPageReply::readsAfterOtherPages()
{
    QFETCH(QByteArrayList, pages);
    QFETCH(QList<int>, ads);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        comparesWithValues(pages[i], {}, true, ads[i]);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPageReply::textsShareTheirData()
{
    std::optional<VoMapping::PageReply> reply =
        AnnoncePageReader::decode(amfVector(u"resp_getNewAnnonces.amf"_s), Uri);
    QVERIFY(reply && reply->page && reply->page->annonces.size() == 25);
    AnnonceRecords ads = reply->page->annonces;
    // A string sent again by reference is the first one's data, not a copy, within an ad's
    // text and across the page's.
    QCOMPARE(ads[24]->category, ads[0]->category);
    for (const AnnoncePtr &ad : ads) {
        for (const AnnoncePtr &earlier : ads) {
            if (earlier == ad)
                break;
            for (QString Annonce::*text : {&Annonce::category, &Annonce::ville}) {
                if ((*earlier).*text == (*ad).*text)
                    QCOMPARE(((*ad).*text).constData(), ((*earlier).*text).constData());
            }
        }
    }
    // Each text ends as strings do, and stays its own: changing one changes no other.
    Annonce &first = *ads[0];
    for (const QString *text : {&first.title, &first.prix, &first.images[0].source})
        QCOMPARE(text->constData()[text->size()], QChar());
    const Annonce before = first;
    first.title.append(u" (vendue)"_s);
    QCOMPARE(first.title, before.title + u" (vendue)"_s);
    QCOMPARE(first.prix, before.prix);
    QCOMPARE(first.annee, before.annee);
    QCOMPARE(first.description(), before.description());
    // A text kept alone outlives its page and its ad, and grows as any string does.
    QString link = ads[3]->link;
    const QString copy = QString::fromUtf8(link.toUtf8());
    ads.clear();
    reply.reset();
    link.append(u"#photos"_s);
    QCOMPARE(link, copy + u"#photos"_s);
}

// The texts of a page's ads share allocations that a record frees at once when it goes: what
// is kept of them elsewhere stays readable, and a record's own changes are freed as theirs.
void TestPageReply::keptTextsOutliveTheirRecords_data()
{
    QTest::addColumn<Keeping>("keep");

    QTest::newRow("fields copied out") << Keeping([](AnnonceRecords &ads, Kept &kept) {
        kept.texts = {ads[3]->title, ads[3]->link, ads[0]->description(), ads[24]->category};
    });
    QTest::newRow("pictures' sources copied out") << Keeping([](AnnonceRecords &ads, Kept &kept) {
        kept.texts = {ads[3]->images.first().source, ads[24]->images.last().source};
    });
    QTest::newRow("records copied and moved, then the originals freed")
        << Keeping([](AnnonceRecords &ads, Kept &kept) {
               kept.records = {*ads[5]};
               kept.records.append(std::move(*ads[6]));
               Annonce assigned;
               assigned = *ads[7];
               kept.records.append(assigned);
               Annonce moved;
               moved = std::move(*ads[9]);
               kept.records.append(std::move(moved));
           });
    QTest::newRow("fields reassigned") << Keeping([](AnnonceRecords &ads, Kept &kept) {
        Annonce &ad = *ads[1];
        ad.title = u"Autre titre"_s;
        ad.prix = QString();
        ad.ville = ads[23]->ville;
        ad.images.first().source = ads[22]->thumb;
        ad.setDescription(u"\"neuve\""_s);
        kept.texts = {ad.title, ad.annee, ad.ville, ad.images.first().source, ad.description()};
        kept.records = {ad};
    });
    QTest::newRow("pictures shared with another record")
        << Keeping([](AnnonceRecords &ads, Kept &kept) {
               ads[8]->images = ads[20]->images;
               kept.records = {*ads[20]};
               kept.texts = {ads[8]->images.first().source};
           });
}

void TestPageReply::keptTextsOutliveTheirRecords()
{
    QFETCH(Keeping, keep);
    const QByteArray captured = amfVector(u"resp_getNewAnnonces.amf"_s);
    // The same taken from the page read through the values, whose texts are each their own and
    // stay alive: what the kept texts must read.
    std::optional<VoMapping::PageReply> values = VoMapping::decodePageReplyAsValues(captured, Uri);
    QVERIFY(values && values->page && values->page->annonces.size() == 25);
    Kept expected;
    keep(values->page->annonces, expected);

    std::optional<VoMapping::PageReply> reply = AnnoncePageReader::decode(captured, Uri);
    QVERIFY(reply && reply->page && reply->page->annonces.size() == 25);
    AnnonceRecords ads = std::move(reply->page->annonces);
    reply.reset();
    Kept kept;
    keep(ads, kept);
    ads.clear();
    QCOMPARE(kept.texts, expected.texts);
    QCOMPARE(kept.records.size(), expected.records.size());
    for (qsizetype i = 0; i < kept.records.size(); ++i)
        QCOMPARE(VoMapping::toAmf(kept.records[i]), VoMapping::toAmf(expected.records[i]));
    for (QString &text : kept.texts) {
        const QString copy = QString::fromUtf8(text.toUtf8());
        text.append(u'.');
        QCOMPARE(text, copy + u'.');
    }
}

QTEST_GUILESS_MAIN(TestPageReply)
#include "tst_pagereply.moc"
