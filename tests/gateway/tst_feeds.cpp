// The demo gateway's feeds and lists over real HTTP: pages of 25 after a cursor, the end of a
// list, records as typed objects in the record's field order, the call log.

#include "gateway/GatewayClient.h"
#include "support/GatewayProcess.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Names in the order the gateway sends them, compared as a list, so a swapped pair fails too. The
// spelling is that of the wire, with is_vendu next to isFavoris.
const QStringList annonceFields = {
    u"id"_s,          u"title"_s,         u"prix"_s,
    u"annee"_s,       u"energie"_s,       u"kilometrage"_s,
    u"puissance"_s,   u"modele"_s,        u"category"_s,
    u"annonceur"_s,   u"typeAnnonceur"_s, u"annonceurTel"_s,
    u"description"_s, u"is_vendu"_s,      u"is_new"_s,
    u"pubDate"_s,     u"ville"_s,         u"vue"_s,
    u"equipements"_s, u"thumb"_s,         u"detailPreview"_s,
    u"link"_s,        u"isFavoris"_s,     u"isBonneAffaire"_s,
    u"images"_s,
};

// Keeps the order of the members, which the comparisons with the expected field lists depend on.
QStringList memberNames(const AmfValue &object)
{
    QStringList names;
    for (const AmfMember &member : object.members())
        names.append(member.name);
    return names;
}

// Reduces ads to their ids in page order, so that two lists can be compared by content and
// sequence at once.
QList<int> ids(const QList<AmfValue> &annonces)
{
    QList<int> list;
    for (const AmfValue &annonce : annonces)
        list.append(annonce.value(u"id").toInt());
    return list;
}

} // namespace

// The tests share one gateway started without options. For the feeds, wholeFeed() first walks a
// list to its end, and paging() then compares single pages with slices of that walk, so the
// expected pages come from the gateway's own order and not from fixed ids. The other tests check
// the shape of the records, the smaller lists, the mail answers and the log.
class FeedsTest : public QObject
{
    Q_OBJECT

private:
    // Its log grows from test to test, so a test that reads it must start from the count it finds.
    GatewayProcess m_gateway;

    /// Every ad of a feed, page after page, the cursor being the last ad of each page.
    QList<AmfValue> wholeFeed(const QString &service, const QString &method,
                              const QList<AmfValue> &leading)
    {
        QList<AmfValue> all;
        // The limit of 100 pages ends the walk if the cursor never advances and the same page
        // keeps coming back.
        for (int guard = 0; guard < 100; ++guard) {
            // Starts again from the leading arguments for each page, so only the newest cursor is
            // sent and never a growing row of them.
            QList<AmfValue> arguments = leading;
            if (!all.isEmpty())
                arguments.append(all.constLast().value(u"id"));
            const auto reply = amfCall(m_gateway.gatewayUrl(), service, method, arguments);
            // A failure drops the pages already read. A partial list could pass for a short feed,
            // while an empty one fails the size checks of the callers.
            if (!reply || reply->isFault || !reply->result.isArray())
                return {};
            // Only an empty page ends the feed, not a short one. A feed of 60 ads takes four
            // calls: 25, 25, 10 and 0.
            if (reply->result.elements().isEmpty())
                return all;
            all += reply->result.elements();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString())); }

    // The leading column holds what goes before the cursor. atLeast is a lower bound, so the demo
    // data can grow without breaking the test.
    void paging_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<AmfValue>>("leading");
        QTest::addColumn<int>("atLeast");
        const auto font = AmfValue::integer(16);
        QTest::newRow("new ads") << u"Nouvelles"_s << u"getNewAnnonces"_s << QList{font} << 300;
        QTest::newRow("top ads") << u"Top"_s << u"getTopAnnonces"_s << QList{font} << 200;
        // 26 is one more than a page, so this feed too needs a second call with a cursor.
        QTest::newRow("brand 3") << u"Marques"_s << u"getAnnoncesByMarqueId"_s
                                 << QList{AmfValue::integer(3), font} << 26;
        // Criteria without members filter nothing out, so the search has to reach as many ads as
        // the new ads feed.
        QTest::newRow("search all") << u"Search"_s << u"submitSearch"_s
                                    << QList{AmfValue::anonymousObject({}), font} << 300;
    }

    void paging()
    {
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QList<AmfValue>, leading);
        QFETCH(int, atLeast);

        const QList<AmfValue> all = wholeFeed(service, method, leading);
        QVERIFY2(all.size() >= atLeast, qPrintable(QString::number(all.size())));
        const QList<int> allIds = ids(all);
        // A set drops duplicates, so equal sizes mean no ad came twice, as would happen if a page
        // began with its own cursor.
        QCOMPARE(QSet<int>(allIds.cbegin(), allIds.cend()).size(), allIds.size());

        const auto first = amfCall(m_gateway.gatewayUrl(), service, method, leading);
        QCOMPARE(ids(resultList(first)), allIds.mid(0, 25));

        // A cursor in the middle of a page: the 25 ads that follow it.
        QList<AmfValue> fromMiddle = leading;
        // Index 9 is the tenth ad. The answer must start at index 10, as the cursor itself is left
        // out.
        fromMiddle.append(AmfValue::integer(allIds.at(9)));
        QCOMPARE(ids(resultList(amfCall(m_gateway.gatewayUrl(), service, method, fromMiddle))),
                 allIds.mid(10, 25));

        // Near the end the page is short; after the last ad it is empty, not a fault.
        QList<AmfValue> nearEnd = leading;
        // The fourth ad from the end leaves three after it: in a list of 30 the cursor is index 26
        // and the page holds 27, 28 and 29.
        nearEnd.append(AmfValue::integer(allIds.at(allIds.size() - 4)));
        QCOMPARE(ids(resultList(amfCall(m_gateway.gatewayUrl(), service, method, nearEnd))),
                 allIds.mid(allIds.size() - 3));
        QList<AmfValue> atEnd = leading;
        atEnd.append(AmfValue::integer(allIds.constLast()));
        const auto end = amfCall(m_gateway.gatewayUrl(), service, method, atEnd);
        // wholeFeed() relies on this answer to know that it has reached the end.
        QVERIFY(end && !end->isFault && end->result.isArray());
        QVERIFY(end->result.elements().isEmpty());
    }

    void descriptionsComeWithStraightQuotes()
    {
        // As the service writes them: turning them typographic is the client's job.
        const QList<AmfValue> all =
            wholeFeed(u"Nouvelles"_s, u"getNewAnnonces"_s, {AmfValue::integer(16)});
        int quoted = 0;
        for (const AmfValue &annonce : all) {
            const QString description = annonce.value(u"description").toString();
            // U+201D is the closing typographic quote, the sign that the text had already been
            // converted.
            QVERIFY(!description.contains(QChar(0x201D)));
            quoted += description.contains(u'"');
        }
        // Without enough quoted descriptions the check above would prove little, and it would not
        // run at all if wholeFeed() had failed and returned nothing.
        QVERIFY(quoted > 10);
    }

    void annoncesAreTypedRecords()
    {
        // Asks for size 14 and later for 35, so a preview with a fixed font size cannot satisfy
        // both.
        const auto reply = amfCall(m_gateway.gatewayUrl(), u"Nouvelles"_s, u"getNewAnnonces"_s,
                                   {AmfValue::integer(14)});
        const QList<AmfValue> page = resultList(reply);
        QCOMPARE(page.size(), 25);
        // Pictures and links must be absolute addresses on this very gateway, so they are compared
        // with its own base.
        const QUrl base = m_gateway.url();
        // These fields may differ from ad to ad, so they are counted over the page and judged
        // after the loop.
        int withTel = 0;
        int withoutEquipement = 0;
        int withPictures = 0;
        for (const AmfValue &annonce : page) {
            QCOMPARE(annonce.className(), u"vo.Annonce"_s);
            QCOMPARE(memberNames(annonce), annonceFields);
            QVERIFY(annonce.value(u"id").isInteger());
            QVERIFY(annonce.value(u"prix").toString().endsWith(u" DH"_s));
            QVERIFY(annonce.value(u"detailPreview").toString().startsWith(u"<font size=\"14\">"_s));
            QVERIFY(annonce.value(u"thumb").toString().startsWith(base.toString() + u"/photos/"_s));
            QVERIFY(annonce.value(u"link").toString().startsWith(base.toString() + u"/annonce/"_s));
            withTel += annonce.value(u"annonceurTel").toString().isEmpty() ? 0 : 1;
            // An ad without equipment carries the text "false" and not a boolean, so it is
            // compared as a string.
            withoutEquipement += annonce.value(u"equipements").toString() == u"false"_s;
            const QList<AmfValue> images = annonce.value(u"images").elements();
            withPictures += images.size() >= 2;
            for (const AmfValue &image : images) {
                QCOMPARE(image.className(), u"vo.Image"_s);
                QCOMPARE(memberNames(image),
                         (QStringList{u"id"_s, u"source"_s, u"isBonneAffaire"_s, u"isFavoris"_s}));
                QVERIFY(image.value(u"source").toString().startsWith(base.toString() + u'/'));
            }
        }
        // More than 12 of 25 is a majority. The equipment check is weaker: a single ad that has
        // some is enough.
        QVERIFY(withTel > 12);
        QVERIFY(withPictures > 12);
        QVERIFY(withoutEquipement < 25);

        // The preview follows the font size of each request.
        const auto large = resultList(amfCall(m_gateway.gatewayUrl(), u"Nouvelles"_s,
                                              u"getNewAnnonces"_s, {AmfValue::integer(35)}));
        // first() needs at least one element, and resultList() is empty after a failed call.
        QVERIFY(!large.isEmpty());
        QVERIFY(
            large.first().value(u"detailPreview").toString().startsWith(u"<font size=\"35\">"_s));
    }

    void brandsCitiesAndGoodDeals()
    {
        const auto marques =
            resultList(amfCall(m_gateway.gatewayUrl(), u"Marques"_s, u"getAllMarques"_s, {}));
        QCOMPARE(marques.size(), 30);
        const auto searchMarques =
            resultList(amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"getAllMarques"_s, {}));
        QCOMPARE(searchMarques.size(), 30);
        // Both services must list the same brands in the same order. The two size checks above
        // make index i valid in either list.
        for (qsizetype i = 0; i < marques.size(); ++i) {
            const AmfValue &marque = searchMarques.at(i);
            QCOMPARE(marque.className(), u"vo.Marque"_s);
            QCOMPARE(memberNames(marque),
                     (QStringList{u"id"_s, u"file_logo"_s, u"name"_s, u"models"_s}));
            QCOMPARE(marques.at(i).value(u"id"), marque.value(u"id"));
            QVERIFY(marque.value(u"file_logo").toString().contains(u"/marques/"_s));
            const QList<AmfValue> models = marque.value(u"models").elements();
            QVERIFY(models.size() >= 3);
            QCOMPARE(models.first().className(), u"vo.Modele"_s);
            QCOMPARE(memberNames(models.first()),
                     (QStringList{u"file"_s, u"id"_s, u"name"_s, u"title"_s}));
            // Ids of models and cities travel as strings, while those of ads are integers.
            QVERIFY(models.first().value(u"id").isString());
        }

        const auto villes =
            resultList(amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"getVilles"_s, {}));
        QCOMPARE(villes.size(), 40);
        QCOMPARE(villes.first().className(), u"vo.Ville"_s);
        QCOMPARE(memberNames(villes.first()), (QStringList{u"id"_s, u"name"_s}));
        QVERIFY(villes.first().value(u"id").isString());

        const auto deals = resultList(amfCall(m_gateway.gatewayUrl(), u"BonnesAffaires"_s,
                                              u"getBonnesAffaires"_s, {AmfValue::integer(16)}));
        QCOMPARE(deals.size(), 8);
        // The deals need at least three pictures each, where an ordinary page only needs two for
        // most of its ads.
        for (const AmfValue &deal : deals)
            QVERIFY(deal.value(u"images").elements().size() >= 3);
        // Synchronising answers the current list whatever the client holds.
        const auto synched = resultList(
            amfCall(m_gateway.gatewayUrl(), u"BonnesAffaires"_s, u"synchBonnesAffaires"_s,
                    {AmfValue::array({AmfValue::integer(1001), AmfValue::integer(1002)}),
                     AmfValue::integer(16)}));
        // The ids sent, 1001 and 1002, leave no trace in the answer: it matches getBonnesAffaires
        // in content and order.
        QCOMPARE(ids(synched), ids(deals));
    }

    // The exact counts the methods accept: one string more or less is answered with a fault.
    void mailsAnswerTrue_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("count");
        QTest::newRow("contact") << u"contacterAnnonceur"_s << 10;
        QTest::newRow("friend") << u"envoyerAUnAmi"_s << 7;
    }

    void mailsAnswerTrue()
    {
        QFETCH(QString, method);
        QFETCH(int, count);
        QList<AmfValue> arguments;
        for (int i = 0; i < count; ++i)
            arguments.append(AmfValue::string(u"valeur %1"_s.arg(i)));
        const auto reply = amfCall(m_gateway.gatewayUrl(), u"Mail"_s, method, arguments);
        QVERIFY(reply && !reply->isFault);
        // The answer is a bare boolean and not a record or a list, so resultList() would be of no
        // use here.
        QCOMPARE(reply->result, AmfValue::boolean(true));
    }

    void logsEveryCall()
    {
        // Earlier tests have already filled the log. With 40 entries in it, the new one is at
        // index 40 and the wait below is for 41.
        const qsizetype before = m_gateway.calls().size();
        amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"submitSearch"_s,
                {AmfValue::anonymousObject({{u"marque"_s, AmfValue::integer(12)},
                                            {u"ville"_s, AmfValue::string(u"5"_s)},
                                            {u"budgetMin"_s, AmfValue::number(20000.5)}}),
                 AmfValue::integer(16), AmfValue::integer(1200)});
        QVERIFY(m_gateway.waitForCalls(int(before) + 1));
        // The arguments are logged as compact JSON with members in the order sent. Types stay
        // visible: 12 is a number, "5" keeps its quotes and 20000.5 its fraction.
        QCOMPARE(
            m_gateway.calls().at(before),
            u"Search.submitSearch [{\"marque\":12,\"ville\":\"5\",\"budgetMin\":20000.5},16,1200]"_s);
    }
};

QTEST_GUILESS_MAIN(FeedsTest)
#include "tst_feeds.moc"
