/*
 * Checks the table that sets ads side by side: how a number is read out of free text, which values
 * get a mark, and which lines appear in what order. `amounts` calls the static parser directly,
 * while the other tests build ads with `ad()`, make a `ComparisonTable` of them and look at its
 * lines. Marks depend on the parser, so a change to how text is read can show up in both `amounts`
 * and `marks`.
 */
#include "core/models/ComparisonTable.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<bool>)

namespace {

// Year and town are the same for every ad, which `linesInTheirOrder` relies on when it expects
// Rabat twice.
AnnoncePtr ad(const QString &prix, const QString &kilometrage)
{
    auto annonce = std::make_shared<Annonce>();
    annonce->prix = prix;
    annonce->kilometrage = kilometrage;
    annonce->annee = u"2015"_s;
    annonce->ville = u"Rabat"_s;
    return annonce;
}

// Finds a line by caption, so `marks` does not depend on the order of lines. The table must
// outlive the returned reference. An unknown caption aborts the whole run, as `qFatal` does not
// return.
const ComparisonTable::Line &line(const ComparisonTable &table, const QString &caption)
{
    for (const ComparisonTable::Line &l : table.lines()) {
        if (l.caption == caption)
            return l;
    }
    qFatal("no line %s", qPrintable(caption));
}

} // namespace

/// The comparison's lines and marks, with no window.
class TestComparison : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<bool>("readable");
        QTest::newRow("price") << u"95 000 DH"_s << qint64(95000) << true;
        QTest::newRow("no-break spaces") << u"1\u00a0250\u202f000 DH"_s << qint64(1250000) << true;
        // The dot separates groups here and is no decimal point: the result is 120000, not 120.
        QTest::newRow("dotted groups") << u"120.000 km"_s << qint64(120000) << true;
        QTest::newRow("decimals stop") << u"6,5 CV"_s << qint64(6) << true;
        // Reading on past the first number would pull in the 2 and give 800002.
        QTest::newRow("first number only") << u"80 000 km (2 mains)"_s << qint64(80000) << true;
        QTest::newRow("words") << u"Prix à débattre"_s << qint64(0) << false;
        QTest::newRow("empty") << QString() << qint64(0) << false;
        // Forty nines exceed a qint64, which holds at most 19 digits; the result must be no value,
        // not a wrapped number.
        QTest::newRow("absurd") << QString(40, u'9') << qint64(0) << false;
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, amount);
        QFETCH(bool, readable);
        const std::optional<qint64> read = ComparisonTable::amountOf(text);
        QCOMPARE(read.has_value(), readable);
        // In unreadable rows the amount column is only filler and is not compared.
        if (readable)
            QCOMPARE(*read, amount);
    }

    void marks_data()
    {
        QTest::addColumn<QStringList>("prix");
        QTest::addColumn<QStringList>("kilometrage");
        QTest::addColumn<QList<bool>>("bestPrice");
        QTest::addColumn<QList<bool>>("lowestMileage");
        // Each list has one entry per ad, in the same order. Here 88 500 marks the third ad for
        // price and 45 000 the second for mileage.
        QTest::newRow("lowest of each, apart")
            << QStringList{u"95 000 DH"_s, u"120 000 DH"_s, u"88 500 DH"_s}
            << QStringList{u"60 000 km"_s, u"45 000 km"_s, u"150 000 km"_s}
            << QList<bool>{false, false, true} << QList<bool>{false, true, false};
        // A tie marks both lowest; equal values mark nothing.
        QTest::newRow("tie and all equal")
            << QStringList{u"90 000 DH"_s, u"90 000 DH"_s, u"99 000 DH"_s}
            << QStringList{u"10 000 km"_s, u"10 000 km"_s, u"10 000 km"_s}
            << QList<bool>{true, true, false} << QList<bool>{false, false, false};
        // An unreadable price is never the best; one readable value stands out from none.
        QTest::newRow("unreadable") << QStringList{u"Prix à débattre"_s, u"150 000 DH"_s}
                                    << QStringList{QString(), u"70 000"_s}
                                    << QList<bool>{false, false} << QList<bool>{false, false};
    }
    void marks()
    {
        QFETCH(QStringList, prix);
        QFETCH(QStringList, kilometrage);
        AnnonceRecords annonces;
        for (qsizetype i = 0; i < prix.size(); ++i)
            annonces.append(ad(prix[i], kilometrage[i]));
        const ComparisonTable table(annonces);
        // The table shows the text as the ad gives it, not the number read from it.
        QCOMPARE(line(table, u"Prix"_s).values, prix);
        QTEST(line(table, u"Prix"_s).marked, "bestPrice");
        QCOMPARE(line(table, u"Prix"_s).markCaption, u"Meilleur prix"_s);
        QTEST(line(table, u"Kilométrage"_s).marked, "lowestMileage");
        // Lines of other fields are never marked.
        QCOMPARE(line(table, u"Année"_s).marked, QList<bool>(prix.size(), false));
    }

    void linesInTheirOrder()
    {
        const ComparisonTable table({ad(u"1 DH"_s, u"2 km"_s), ad(u"3 DH"_s, u"4 km"_s)});
        QStringList captions;
        for (const ComparisonTable::Line &l : table.lines())
            captions.append(l.caption);
        // `ad()` sets no fuel, power, body or seller, yet their lines are expected too. The extra
        // parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(captions,
                 (QStringList{u"Prix"_s, u"Année"_s, u"Kilométrage"_s, u"Carburant"_s,
                              u"Puissance"_s, u"Carrosserie"_s, u"Ville"_s, u"Annonceur"_s}));
        QCOMPARE(line(table, u"Ville"_s).values, (QStringList{u"Rabat"_s, u"Rabat"_s}));
    }
};

// Runs without creating an application object, so code tested here must not need one.
QTEST_APPLESS_MAIN(TestComparison)
#include "tst_comparison.moc"
