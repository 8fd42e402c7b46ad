#include "core/models/SavedSearchQuery.h"
#include "core/platform/SettingsStore.h"
#include "core/services/NewSinceLastSearch.h"
#include "support/FeedsFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// The search feeds over the recording double, the settings in memory, and the count of the
/// saved search's new ads beside them.
struct NewAds : Recorded, FeedsFixture
{
    NewAds() : FeedsFixture(gateway) {}

    void saveSearch()
    {
        SearchQuery query;
        query.ville = Ville{u"7"_s, u"Rabat"_s};
        SavedSearchQuery::save(query, settings);
    }
    QVariant mark() const { return settings.value(NewSinceLastSearch::MarkKey); }

    MemorySettingsStore settings;
    NewSinceLastSearch newAds{gateway, settings, utils, annonceSearchService.feed(), annonceSearch};
    QSignalSpy changed{&newAds, &NewSinceLastSearch::countChanged};
};

} // namespace

/// The count of new ads for the saved search against the stored mark, with no window.
class TestNewAds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingIsSentWithoutASavedSearch()
    {
        NewAds f;
        f.newAds.check();
        QTest::qWait(20);
        QVERIFY(f.gateway.calls().isEmpty());
        QCOMPARE(f.newAds.count(), 0);
        // Saved later in the run: counted when the home shows again.
        f.saveSearch();
        f.gateway.answerPages(u"Search.submitSearch"_s, {2}, 10);
        f.newAds.check();
        QTRY_COMPARE(f.gateway.calls().size(), 1);
    }

    void countedAgainstTheMarkOncePerStart_data()
    {
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVariant>("markAfter");
        // The page holds ids 10 to 14.
        QTest::newRow("two above the mark") << QVariant(12) << 2 << QVariant(12);
        QTest::newRow("none above") << QVariant(14) << 0 << QVariant(14);
        QTest::newRow("all of them") << QVariant(3) << 5 << QVariant(3);
        // Nothing seen yet: what is there now is where the count starts.
        QTest::newRow("no mark yet") << QVariant() << 0 << QVariant(14);
    }
    void countedAgainstTheMarkOncePerStart()
    {
        QFETCH(QVariant, mark);
        QFETCH(int, count);
        QFETCH(QVariant, markAfter);
        NewAds f;
        f.saveSearch();
        if (mark.isValid())
            f.settings.setValue(NewSinceLastSearch::MarkKey, mark);
        f.gateway.answerPages(u"Search.submitSearch"_s, {5}, 10);
        f.newAds.check();
        QTRY_COMPARE(f.gateway.calls().size(), 1);
        QCOMPARE(f.gateway.callTexts().first(), u"Search.submitSearch [{\"ville\":\"7\"},16]"_s);
        // Answered on a later turn.
        QTest::qWait(20);
        QCOMPARE(f.newAds.count(), count);
        QCOMPARE(f.mark().toInt(), markAfter.toInt());
        QCOMPARE(f.changed.size(), count > 0 ? 1 : 0);
        QCOMPARE(f.newAds.query()->ville->id, u"7"_s);
        // Back on the home: no second call in this run.
        f.newAds.check();
        QTest::qWait(20);
        QCOMPARE(f.gateway.calls().size(), 1);
        QCOMPARE(f.gateway.unscripted(), QStringList());
    }

    void aFailedAnswerShowsNothing()
    {
        NewAds f;
        f.saveSearch();
        f.settings.setValue(NewSinceLastSearch::MarkKey, 1);
        f.gateway.fault(u"Search.submitSearch"_s);
        QTest::ignoreMessage(QtWarningMsg, "the saved search's first page failed");
        f.newAds.check();
        QTRY_COMPARE(f.gateway.calls().size(), 1);
        QTest::qWait(20);
        QCOMPARE(f.newAds.count(), 0);
        QCOMPARE(f.mark().toInt(), 1);
    }

    void seenResultsMoveTheMark()
    {
        NewAds f;
        f.saveSearch();
        f.settings.setValue(NewSinceLastSearch::MarkKey, 100);
        f.gateway.answerPages(u"Search.submitSearch"_s, {4}, 101);
        f.newAds.check();
        QTRY_COMPARE(f.newAds.count(), 4);

        // The results' first page is seen: the mark is its newest, nothing is new. A later
        // page does not move it.
        f.gateway.answerPages(u"Search.submitSearch"_s, {25, 3}, 200);
        f.annonceSearchService.submitSearch(*f.newAds.query());
        QTRY_COMPARE(f.mark().toInt(), 224);
        QCOMPARE(f.newAds.count(), 0);
        f.annonceSearchService.loadMore();
        QTRY_COMPARE(f.annonceSearch.entries()->size(), 28);
        QCOMPARE(f.mark().toInt(), 224);
    }
};

QTEST_GUILESS_MAIN(TestNewAds)
#include "tst_newads.moc"
