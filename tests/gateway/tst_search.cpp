// Search.submitSearch of the demo gateway: each key of the criteria map filters the catalogue.
// The expected results are worked out here from the whole new-ads feed and the brand and city
// lists, so the test checks the gateway against its own published data.

#include "gateway/GatewayClient.h"
#include "support/GatewayProcess.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order matters: a criterion holds the position counted from 1, so energie 2 means "Diesel".
const QStringList energies = {u"Essence"_s, u"Diesel"_s, u"GPL"_s, u"Electricité"_s, u"Hybrid"_s};
// Numbered from 1 in the same way: categorie 5 is "4x4" and 7 is "Véhicule Ancien".
const QStringList categories = {u"Berline"_s,        u"Citadine"_s, u"Familiale"_s,
                                u"Monospace"_s,      u"4x4"_s,      u"Coupé et Cabriolet"_s,
                                u"Véhicule Ancien"_s};

// Turns a displayed price into a number by dropping the currency and the spaces: "85 000 DH" gives
// 85000. Text that is still not a number gives 0.
double price(const AmfValue &annonce)
{
    QString text = annonce.value(u"prix").toString();
    text.remove(u" DH"_s).remove(u' ');
    return text.toDouble();
}

} // namespace

// Holds a second, local version of the search: initTestCase downloads the catalogue and the lists,
// matches() picks the ads a criteria map should keep, and filters() compares them with what
// allPages() gets from the gateway.
class SearchTest : public QObject
{
    Q_OBJECT

private:
    GatewayProcess m_gateway;
    // The result of a search without criteria, in the gateway's order, which the expected lists
    // inherit.
    QList<AmfValue> m_allAds;
    QList<AmfValue> m_marques;
    QList<AmfValue> m_villes;

    // Follows a search page by page until an empty page, so a search without results returns an
    // empty list after one request. A failed call or a fault returns a list of one string instead,
    // so that it is not mistaken for a search that found nothing.
    QList<AmfValue> allPages(const AmfValue &criteria)
    {
        QList<AmfValue> all;
        // Bounds the loop, which would never end if the gateway ignored the cursor and kept
        // sending the same page.
        for (int guard = 0; guard < 100; ++guard) {
            QList<AmfValue> arguments{criteria, AmfValue::integer(16)};
            // The first request has no cursor; later ones pass the id of the last ad received, and
            // the gateway continues after it.
            if (!all.isEmpty())
                arguments.append(all.constLast().value(u"id"));
            const auto page =
                amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"submitSearch"_s, arguments);
            if (!page || page->isFault)
                return {AmfValue::string(u"fault"_s)};
            if (page->result.elements().isEmpty())
                return all;
            all += page->result.elements();
        }
        return {};
    }

    // True when the ad meets every criterion present; an absent key excludes nothing. It reads
    // m_marques and m_villes, so both must be loaded before.
    bool matches(const AmfValue &annonce, const AmfValue &criteria) const
    {
        const QString title = annonce.value(u"title").toString();
        bool ok = true;
        // The brand is found through the ad's title, which must equal the title of one of the
        // brand's models. An unknown id such as 999 finds no brand, so every ad is refused.
        if (criteria.contains(u"marque")) {
            bool ofBrand = false;
            for (const AmfValue &marque : m_marques) {
                if (marque.value(u"id").toInt() != criteria.value(u"marque").toInt())
                    continue;
                for (const AmfValue &modele : marque.value(u"models").elements())
                    ofBrand = ofBrand || modele.value(u"title").toString() == title;
            }
            ok = ok && ofBrand;
        }
        // Looks through the models of all brands; when a brand is given too, both conditions must
        // hold.
        if (criteria.contains(u"modele")) {
            bool ofModele = false;
            for (const AmfValue &marque : m_marques) {
                for (const AmfValue &modele : marque.value(u"models").elements()) {
                    ofModele = ofModele || (modele.value(u"id") == criteria.value(u"modele") &&
                                            modele.value(u"title").toString() == title);
                }
            }
            ok = ok && ofModele;
        }
        // The criterion must be from 1 to 5, as at() requires a valid index: 2 reads entry 1,
        // "Diesel".
        if (criteria.contains(u"energie"))
            ok = ok && annonce.value(u"energie").toString() ==
                           energies.at(criteria.value(u"energie").toInt() - 1);
        if (criteria.contains(u"categorie"))
            ok = ok && annonce.value(u"category").toString() ==
                           categories.at(criteria.value(u"categorie").toInt() - 1);
        // The criterion is a city's id while the ad carries its name, so the list of cities links
        // the two. The id must be one from that list, otherwise nothing is compared.
        if (criteria.contains(u"ville")) {
            for (const AmfValue &ville : m_villes) {
                if (ville.value(u"id") == criteria.value(u"ville"))
                    ok = ok && annonce.value(u"ville") == ville.value(u"name");
            }
        }
        // Only a true value restricts the search; false keeps ads with and without pictures.
        if (criteria.value(u"avecPhoto").toBool())
            ok = ok && !annonce.value(u"images").elements().isEmpty();
        // Both bounds are inclusive, and compared as doubles so that 50000.5 is not rounded.
        if (criteria.contains(u"budgetMin"))
            ok = ok && price(annonce) >= criteria.value(u"budgetMin").toDouble();
        if (criteria.contains(u"budgetMax"))
            ok = ok && price(annonce) <= criteria.value(u"budgetMax").toDouble();
        return ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString()));
        m_allAds = allPages(AmfValue::anonymousObject({}));
        // Also stops the run if allPages() returned its one-string fault list or gave up with an
        // empty one.
        QVERIFY(m_allAds.size() >= 300);
        m_marques =
            resultList(amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"getAllMarques"_s, {}));
        m_villes = resultList(amfCall(m_gateway.gatewayUrl(), u"Search"_s, u"getVilles"_s, {}));
        QCOMPARE(m_marques.size(), 30);
        QCOMPARE(m_villes.size(), 40);
    }

    // atLeast is the fewest ads a row must find. It keeps a row from passing because both sides
    // are empty; the rows with 0 expect no match.
    void filters_data()
    {
        QTest::addColumn<QList<AmfMember>>("criteria");
        QTest::addColumn<int>("atLeast");
        const auto integer = [](qint32 v) { return AmfValue::integer(v); };
        const auto text = [](const QString &v) { return AmfValue::string(v); };
        QTest::newRow("brand") << QList<AmfMember>{{u"marque"_s, integer(3)}} << 26;
        QTest::newRow("brand and model")
            << QList<AmfMember>{{u"marque"_s, integer(3)}, {u"modele"_s, text(u"303"_s)}} << 1;
        QTest::newRow("fuel") << QList<AmfMember>{{u"energie"_s, integer(2)}} << 100;
        QTest::newRow("category") << QList<AmfMember>{{u"categorie"_s, integer(5)}} << 30;
        QTest::newRow("old cars") << QList<AmfMember>{{u"categorie"_s, integer(7)}} << 5;
        QTest::newRow("city") << QList<AmfMember>{{u"ville"_s, text(u"1"_s)}} << 10;
        QTest::newRow("with pictures")
            << QList<AmfMember>{{u"avecPhoto"_s, AmfValue::boolean(true)}} << 300;
        QTest::newRow("budget") << QList<AmfMember>{{u"budgetMin"_s, integer(20000)},
                                                    {u"budgetMax"_s, integer(150000)}}
                                << 100;
        // The same keys as the row above, sent as AMF numbers with decimals instead of integers.
        QTest::newRow("budget as reals")
            << QList<AmfMember>{{u"budgetMin"_s, AmfValue::number(50000.5)},
                                {u"budgetMax"_s, AmfValue::number(99999.5)}}
            << 20;
        // Several criteria at once, to check that they narrow the result together.
        QTest::newRow("everything") << QList<AmfMember>{{u"marque"_s, integer(1)},
                                                        {u"energie"_s, integer(2)},
                                                        {u"avecPhoto"_s, AmfValue::boolean(true)},
                                                        {u"budgetMin"_s, integer(20000)},
                                                        {u"budgetMax"_s, integer(400000)}}
                                    << 5;
        QTest::newRow("nothing matches")
            << QList<AmfMember>{{u"marque"_s, integer(28)}, {u"budgetMax"_s, integer(10000)}} << 0;
        // An id no brand has must give an empty result, not a fault, which would show up as a list
        // of one element.
        QTest::newRow("unknown brand") << QList<AmfMember>{{u"marque"_s, integer(999)}} << 0;
    }

    // Works out the expected ids locally, then fetches the filtered search through all its pages.
    void filters()
    {
        QFETCH(QList<AmfMember>, criteria);
        QFETCH(int, atLeast);
        const AmfValue map = AmfValue::anonymousObject(criteria);

        QList<int> expected;
        for (const AmfValue &annonce : std::as_const(m_allAds)) {
            if (matches(annonce, map))
                expected.append(annonce.value(u"id").toInt());
        }
        QList<int> found;
        for (const AmfValue &annonce : allPages(map))
            found.append(annonce.value(u"id").toInt());
        // Compares the order as well as the ids, so an ad repeated or skipped between two pages
        // fails too.
        QCOMPARE(found, expected);
        QVERIFY2(found.size() >= atLeast, qPrintable(QString::number(found.size())));
    }
};

QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
