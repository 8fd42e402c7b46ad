/*
 * Checks how the brand catalogue is loaded, kept in the auto_marques table and read back. The
 * tests build a Start over a StoreFolder, call load() on its `marques`, wait on the signal spies
 * for a completion or an error, then compare the model, the rows and the logo files. The folder
 * carries the state from one load to the next: a stored catalogue answers later loads without the
 * gateway, while an empty table sends them to it. Answers are scripted before the load that
 * consumes them.
 */
#include "stores/CacheFixture.h"

namespace {

// Keeps the order of the entries, so comparing two results checks the order of the brands as well
// as their names.
QStringList names(const AutoMarqueModel &model)
{
    QStringList list;
    for (const MarquePtr &marque : model.entries()->records())
        list.append(marque->name);
    return list;
}

const QString GetAllMarques = u"Marques.getAllMarques"_s;

QString lastSegment(const QString &url)
{
    return url.split(u'/').last();
}

} // namespace

/// The brand catalogue cache: a first start online then offline against the demo gateway,
/// the rest against the recording double, which picks the answers and their order.
class TestAutoMarque : public QObject
{
    Q_OBJECT

private slots:
    void firstStartOnlineThenOffline_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QString>("logoFolder");
        QTest::newRow("phone") << 480 << u"/marques/"_s;
        QTest::newRow("1080 wide fetches the high-resolution logos") << 1080 << u"/marques/1080/"_s;
    }
    // The inner scope is the first run. What it leaves in `folder` is all the second run has to
    // work with, since the gateway is stopped by then.
    void firstStartOnlineThenOffline()
    {
        QFETCH(int, screenWidth);
        QFETCH(QString, logoFolder);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        StoreFolder folder;
        QStringList shown;
        QList<MarquePtr> gatewayOrder;
        {
            GatewayCalls calls(&folder.network, gateway.gatewayUrl());
            // Declared after `calls`, so it is destroyed before the gateway it calls.
            Start first(folder, calls, screenWidth);
            first.marques.load();
            QTRY_COMPARE(first.marquesComplete.count(), 1);
            QCOMPARE(first.marquesError.count(), 0);
            shown = names(first.marqueModel);
            // Outlives the first run: the expected rows and logo names below are derived from it.
            gatewayOrder = first.marqueModel.entries()->records();
            // With a single brand the order checks below would prove nothing.
            QVERIFY(shown.size() > 1);
            QCOMPARE(callsTo(gateway, u"Marques.getAllMarques"_s).size(), 1);
        }

        // One row per brand, the last brand first; the rows keep the gateway's logo URL.
        DatabaseReader db(folder.writer);
        // Prepending reverses the gateway's order: brands 1, 2, 3 are expected as rows 3, 2, 1.
        // The second start must still show 1, 2, 3.
        QStringList expectedRows;
        for (const MarquePtr &marque : gatewayOrder)
            expectedRows.prepend(QString::number(marque->id) + u'|' + marque->file_logo + u'|' +
                                 marque->name);
        QCOMPARE(db.rows(u"SELECT id, file_logo, name FROM auto_marques"_s), expectedRows);
        // The wide screen changes which logo is downloaded, not the URL that is stored.
        QVERIFY(!db.rows(u"SELECT file_logo FROM auto_marques"_s).join(u' ').contains(u"/1080/"_s));

        // One logo per brand, named after the last segment, with the bytes of the variant
        // the screen asks for.
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        QStringList logos;
        for (const MarquePtr &marque : gatewayOrder)
            logos.append(lastSegment(marque->file_logo));
        // filesUnder() returns its paths sorted, so the expected names must be sorted too.
        logos.sort();
        QCOMPARE(filesUnder(folder.writer, folder.file(u"auto_marques"_s)), logos);
        const MarquePtr sample = gatewayOrder.first();
        QString variant = sample->file_logo;
        // For the phone row this replaces the folder with itself; for the wide row
        // "/marques/x.png" becomes "/marques/1080/x.png".
        variant.replace(u"/marques/"_s, logoFolder);
        const QByteArray expected = download(folder.network, variant);
        // fileBytes() returns empty bytes for a file it cannot open, so a failed download here
        // would otherwise match a missing logo.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(fileBytes(folder.file(u"auto_marques/"_s + lastSegment(sample->file_logo))),
                 expected);

        gateway.stop();
        GatewayCalls stopped(&folder.network, gateway.gatewayUrl());
        Start second(folder, stopped, screenWidth);
        second.marques.load();
        // Read from the table at once, in the same order, with no gateway call.
        QCOMPARE(second.marquesComplete.count(), 1);
        QCOMPARE(names(second.marqueModel), shown);
        QVERIFY(second.marqueModel.entries()->at(0)->models.isEmpty());
        QCOMPARE(second.marqueModel.entries()->at(0)->file_logo, sample->file_logo);
        // Leaves time for a late error from the stopped gateway to show up.
        QTest::qWait(100);
        QCOMPARE(second.marquesError.count(), 0);
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
    }

    void failedCallReportsAndTheNextLoadAsksAgain()
    {
        StoreFolder folder;
        RecordingGateway gateway;
        gateway.fault(GetAllMarques);
        Start offline(folder, gateway);
        offline.marques.load();
        QTRY_COMPARE(offline.marquesError.count(), 1);
        QCOMPARE(offline.marquesComplete.count(), 0);
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"auto_marques"_s), 0);

        // The logos cannot be downloaded from this base, yet the load must complete and store its
        // three rows.
        gateway.answer(GetAllMarques, brandList(3, unreachableBase()));
        Start next(folder, gateway);
        next.marques.load();
        QTRY_COMPARE(next.marquesComplete.count(), 1);
        QCOMPARE(next.marquesError.count(), 0);
        QCOMPARE(db.count(u"auto_marques"_s), 3);
        QCOMPARE(gateway.callTexts(), QStringList(2, u"Marques.getAllMarques []"_s));
    }

    void answersThatStoreNothing_data()
    {
        QTest::addColumn<AmfValue>("answer");
        QTest::addColumn<int>("completions");
        QTest::addColumn<int>("errors");
        QTest::newRow("empty list: set as the entries") << AmfValue::array({}) << 1 << 0;
        QTest::newRow("not a list: a failure") << AmfValue::string(u"maintenance"_s) << 0 << 1;
        QTest::newRow("null: a failure") << AmfValue::null() << 0 << 1;
        QTest::newRow("a list of something else: a failure")
            << AmfValue::array({AmfValue::integer(3)}) << 0 << 1;
    }
    void answersThatStoreNothing()
    {
        QFETCH(AmfValue, answer);
        QFETCH(int, completions);
        QFETCH(int, errors);
        RecordingGateway gateway;
        gateway.answer(GetAllMarques, answer);
        // One answer for the first load and one for the repeat at the end; unscripted() staying
        // empty confirms that two were enough.
        gateway.answer(GetAllMarques, answer);
        StoreFolder folder;
        Start start(folder, gateway);
        start.marques.load();
        // Waits for either outcome; the separate counts below then tell which one it was.
        QTRY_COMPARE(start.marquesComplete.count() + start.marquesError.count(), 1);
        QTest::qWait(100);
        QCOMPARE(gateway.calls().size(), 1);
        QCOMPARE(start.marquesComplete.count(), completions);
        QCOMPARE(start.marquesError.count(), errors);
        if (completions)
            QVERIFY(start.marqueModel.entries()->isEmpty());
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"auto_marques"_s), 0);

        // Nothing stored, so the next load asks the gateway again.
        start.marques.load();
        QTRY_COMPARE(gateway.calls().size(), 2);
        QCOMPARE(gateway.unscripted(), QStringList());
    }

    void aFailingRowLeavesNoPartCatalogue()
    {
        RecordingGateway gateway;
        gateway.answer(GetAllMarques, brandList(30, unreachableBase()));
        gateway.answer(GetAllMarques, brandList(30, unreachableBase()));
        StoreFolder folder;
        {
            // The table as the store writer prepares it, refusing one brand of the middle.
            DatabaseReader db(folder.writer);
            // rows() also serves to run a statement: success without result rows gives an empty
            // list, a failure gives an "error: " entry. The trigger stays in the file, so it
            // refuses brand 15 on the next start too. ABORT undoes just the failing statement, and
            // with ids 1 to 30 there are brands on both sides of 15, so rows inserted before it
            // would remain unless the store took them back.
            QCOMPARE(
                db.rows(u"CREATE TRIGGER refuse BEFORE INSERT ON auto_marques WHEN NEW.id = 15 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s),
                QStringList());
        }
        Start first(folder, gateway);
        first.marques.load();
        QTRY_COMPARE(first.marquesComplete.count(), 1);
        QCOMPARE(first.marqueModel.entries()->size(), 30); // shown all the same
        // A catalogue stored in part would be read back for good: none is stored, and the
        // next start asks the gateway again.
        QCOMPARE(DatabaseReader(folder.writer).count(u"auto_marques"_s), 0);
        Start next(folder, gateway);
        next.marques.load();
        QTRY_COMPARE(next.marquesComplete.count(), 1);
        QCOMPARE(gateway.calls().size(), 2);
    }

    void loadAskedAgainWhileTheAnswerIsShownStoresOneCopy()
    {
        PictureServer pictures;
        RecordingGateway gateway;
        gateway.answer(GetAllMarques, brandList(4, pictures.base()));
        gateway.answer(GetAllMarques, brandList(4, pictures.base()));
        StoreFolder folder;
        Start start(folder, gateway);
        // The grid's flag is set only after the listeners ran, so a grid that appears now
        // asks again.
        QObject grid;
        // Runs inside the dispatch of the first answer, and once, so the nested load does not
        // trigger another.
        start.signals_.autoMarqueCompleteSignal.listenOnce(&grid, [&] { start.marques.load(); });
        start.marques.load();
        QTRY_COMPARE(gateway.calls().size(), 2);
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // Time for the second answer to be handled; a second copy would make 8 rows instead of 4.
        QTest::qWait(200);
        QCOMPARE(start.marquesComplete.count(), 1);
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"auto_marques"_s), int(start.marqueModel.entries()->size()));
        QCOMPARE(filesUnder(folder.writer, folder.file(u"auto_marques"_s)).size(), 4);
    }

    void twoLoadsWaitingAtOnceStoreOneCopy_data()
    {
        // The index of the held call to release first.
        QTest::addColumn<int>("answeredFirst");
        QTest::newRow("answers in call order") << 0;
        QTest::newRow("the second load answered first") << 1;
    }
    void twoLoadsWaitingAtOnceStoreOneCopy()
    {
        QFETCH(int, answeredFirst);
        RecordingGateway gateway;
        gateway.answer(GetAllMarques, brandList(4, unreachableBase()));
        // The sizes differ so that the brand count tells which answer was kept: 4 for the first
        // call, 5 for the second.
        gateway.answer(GetAllMarques, brandList(5, unreachableBase()));
        StoreFolder folder;
        Start start(folder, gateway);
        // Must come before the loads, so that both calls are waiting before either is answered.
        gateway.hold();
        start.marques.load();
        start.marques.load();
        QCOMPARE(gateway.held(), 2);
        gateway.release(answeredFirst);
        QTRY_COMPARE(start.marquesComplete.count(), 1);
        const int brands = int(start.marqueModel.entries()->size());
        QCOMPARE(brands, 4 + answeredFirst);
        // The later answer finds the catalogue stored and changes nothing.
        gateway.releaseAll();
        QTest::qWait(50);
        QCOMPARE(start.marquesComplete.count(), 1);
        QCOMPARE(start.marquesError.count(), 0);
        QCOMPARE(int(start.marqueModel.entries()->size()), brands);
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"auto_marques"_s), brands);

        // A later load reads that one copy.
        start.marques.load();
        // Checked without waiting: a stored catalogue is read and announced within load() itself.
        QCOMPARE(start.marquesComplete.count(), 2);
        QCOMPARE(int(start.marqueModel.entries()->size()), brands);
        QCOMPARE(gateway.calls().size(), 2);
    }
};

// A QCoreApplication is enough: the tests need an event loop for network and timers, but no
// window. The moc output is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestAutoMarque)
#include "tst_automarque.moc"
