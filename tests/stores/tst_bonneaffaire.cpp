/*
 * Drives the good-deals cache from the gateway's answer to the model, the SQLite rows and the
 * picture files, and compares all three with one list of records. Most tests script the answers,
 * fill a StoreFolder through one Start, then load again through another Start on the same folder.
 * The folder is the state the two runs share: with no stored rows a load calls getBonnesAffaires,
 * with stored rows it calls synchBonnesAffaires. Completion is signalled before rows and pictures
 * are necessarily written, so tests poll the pending downloads and read the rows through a reader
 * that waits for the writer.
 */
#include "stores/CacheFixture.h"

#include "core/services/AnnonceTables.h"

#include <optional>

using namespace std::chrono_literals;

namespace {

// Keeps list order and duplicates, so comparing two results checks the order as well as the
// members.
QList<int> ids(const AnnonceRecords &records)
{
    QList<int> list;
    for (const AnnoncePtr &a : records)
        list.append(a->id);
    return list;
}

// Reads what the model holds at the moment of the call, so a repeated call notices a list that was
// replaced in between.
QList<int> ids(const BonneAffaireModel &model)
{
    return ids(model.entries()->records());
}

/// The `id` column `deals` should leave, in list order.
QStringList idRowsOf(const AnnonceRecords &deals)
{
    QStringList rows;
    for (int id : ids(deals))
        rows.append(QString::number(id));
    return rows;
}

// Joins the last two path segments: a URL ending in /photos/990001/1.jpg gives 990001_1.jpg. The
// URL needs at least one slash, since an empty one splits into a single segment and the index
// would be -1.
QString localName(const QString &url)
{
    const QStringList segments = url.split(u'/');
    return segments.at(segments.size() - 2) + u'_' + segments.last();
}

/// The good-deals folder's files of every thumbnail and picture of `deals`, sorted.
QStringList filesOf(const AnnonceRecords &deals)
{
    QStringList files;
    for (const AnnoncePtr &deal : deals) {
        files.append(localName(deal->thumb));
        for (const Image &image : deal->images)
            files.append(localName(image.source));
    }
    // A URL used twice, for instance as thumbnail and as picture, is a single file on disk, so it
    // may count only once when compared with a folder listing.
    files.removeDuplicates();
    files.sort();
    return files;
}

/// The picture rows `deals` should leave: one per picture, in list order.
QStringList pictureRowsOf(const AnnonceRecords &deals)
{
    // The fields follow the column order of AllPictureRows and are joined with a bar, so a flagged
    // picture of deal 101 gives a row ending in |1|101.
    QStringList rows;
    for (const AnnoncePtr &deal : deals)
        for (const Image &image : deal->images)
            rows.append(image.source + u'|' + QString::number(int(image.isBonneAffaire)) + u'|' +
                        QString::number(deal->id));
    return rows;
}

// There is no ORDER BY: the rows come in the order SQLite scans the table, and the tests expect
// that to be list order.
const QString AllAdRows = u"SELECT * FROM bonnes_affaires"_s;
const QString AllPictureRows =
    u"SELECT source, isBonneAffaire, annonce_id FROM bonnes_affaires_images"_s;

const QString GetBonnesAffaires = u"BonnesAffaires.getBonnesAffaires"_s;
const QString SynchBonnesAffaires = u"BonnesAffaires.synchBonnesAffaires"_s;

/// Fills the store of `folder` through `gateway` and waits for its pictures.
AnnonceRecords firstFill(StoreFolder &folder, Gateway &gateway)
{
    // The Start ends with this call while the folder keeps its rows and files. On a folder that
    // already holds deals the same function therefore runs a synchronisation.
    Start start(folder, gateway);
    start.deals.load();
    // The QTRY macros leave with a plain return, which a function with a result can't use. A
    // timeout gives an empty list instead, which callers detect by checking the ids or the size.
    if (!QTest::qWaitFor([&] { return start.dealsComplete.count() == 1; }, 10000))
        return {};
    // Waits until no download is under way, so none can still write a file while the caller edits
    // or lists the folder. Failed downloads leave the count too, so unreachable pictures don't
    // block this.
    if (!QTest::qWaitFor([&] { return folder.pictures.pendingDownloads() == 0; }, 10000))
        return {};
    return start.dealModel.entries()->records();
}

} // namespace

/// The good-deals cache and its synchronisation: a first start online then offline against
/// the demo gateway, the rest against the recording double, which picks the answers and
/// their order, with the pictures from a picture server on loopback.
class TestBonneAffaire : public QObject
{
    Q_OBJECT

private slots:
    // Both Starts use the same folder, and the gateway is stopped between them, so whatever the
    // second one shows can only come from the rows and files of the first.
    void firstStartOnlineThenOffline()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        StoreFolder folder;
        GatewayCalls calls(&folder.network, gateway.gatewayUrl());
        Start first(folder, calls);
        first.deals.load();
        QTRY_COMPARE(first.dealsComplete.count(), 1);
        QCOMPARE(callsTo(gateway, u"BonnesAffaires"_s),
                 QStringList{u"BonnesAffaires.getBonnesAffaires [16]"_s});
        const AnnonceRecords deals = first.dealModel.entries()->records();
        // With a single deal, the comparisons of order below would prove nothing.
        QVERIFY(deals.size() > 1);

        DatabaseReader db(folder.writer);
        // Reading through the writer waits for the queued writes, so the rows can be compared at
        // once, whereas the downloads have to be polled.
        QCOMPARE(db.rows(u"SELECT id FROM bonnes_affaires"_s), idRowsOf(deals));
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(deals));
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        QCOMPARE(filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)), filesOf(deals));
        // A file of the right name isn't enough: its bytes must equal those of a separate
        // download.
        QCOMPARE(fileBytes(folder.file(u"bonnes_affaires/"_s + localName(deals.first()->thumb))),
                 download(folder.network, deals.first()->thumb));
        const QStringList storedAds = db.rows(AllAdRows);

        gateway.stop();
        Start second(folder, calls);
        second.deals.load();
        // The synchronisation fails without a gateway, yet the stored deals are shown and reported
        // as complete, not as an error.
        QTRY_COMPARE(second.dealsComplete.count(), 1);
        QCOMPARE(second.dealsError.count(), 0);
        QCOMPARE(ids(second.dealModel), ids(deals));
        // The ids were found equal just above, and a failed QCOMPARE leaves the test, so index i
        // is valid in both lists. The picture counts protect index k in the same way.
        for (qsizetype i = 0; i < deals.size(); ++i) {
            const Annonce &shown = *second.dealModel.entries()->at(i);
            QVERIFY(shown.isBonneAffaire);
            QVERIFY(!shown.isFavoris);
            QCOMPARE(shown.title, deals.at(i)->title);
            QCOMPARE(shown.description(), deals.at(i)->description());
            // Each picture keeps the flag the gateway delivered.
            QCOMPARE(shown.images.size(), deals.at(i)->images.size());
            for (qsizetype k = 0; k < shown.images.size(); ++k) {
                QCOMPARE(shown.images.at(k).source, deals.at(i)->images.at(k).source);
                QCOMPARE(shown.images.at(k).isBonneAffaire,
                         deals.at(i)->images.at(k).isBonneAffaire);
                QVERIFY(!shown.images.at(k).isFavoris);
            }
        }
        // The failed synchronisation must leave the rows exactly as the first run wrote them.
        QCOMPARE(db.rows(AllAdRows), storedAds);
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(deals));

        // Still offline: a good deal shown from the store becomes a favourite by copying.
        const Annonce &deal = *second.dealModel.entries()->at(0);
        second.selection.addNewSelection(deal);
        // Checked at once and not polled: a download would still be pending here, so zero shows
        // that none was started.
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
        const QString thumb = localName(deal.thumb);
        QCOMPARE(fileBytes(folder.file(u"maselection/"_s + thumb)),
                 fileBytes(folder.file(u"bonnes_affaires/"_s + thumb)));
        QCOMPARE(filesUnder(folder.writer, folder.file(u"maselection"_s)),
                 filesOf({second.dealModel.entries()->at(0)}));
        QCOMPARE(second.selection.getAllSelections()->first()->images.size(), deal.images.size());
    }

    // The answer column is used only when fault is false, so the null in the fault row is a mere
    // filler.
    void failedFirstFillReportsAndStoresNothing_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::addColumn<AmfValue>("answer");
        QTest::newRow("fault: offline") << true << AmfValue::null();
        QTest::newRow("not a list") << false << AmfValue::boolean(false);
        QTest::newRow("null") << false << AmfValue::null();
        // A list counts as a failure when it has elements but none can be read as an ad.
        QTest::newRow("no element is an ad")
            << false << AmfValue::array({AmfValue::integer(3), AmfValue::string(u"x"_s)});
    }
    void failedFirstFillReportsAndStoresNothing()
    {
        QFETCH(bool, fault);
        QFETCH(AmfValue, answer);
        StoreFolder folder;
        RecordingGateway gateway;
        if (fault)
            gateway.fault(GetBonnesAffaires);
        else
            gateway.answer(GetBonnesAffaires, answer);
        Start start(folder, gateway);
        start.deals.load();
        QTRY_COMPARE(start.dealsError.count(), 1);
        // Leaves time for a second error or a late completion to arrive before the counts are
        // checked again.
        QTest::qWait(50);
        QCOMPARE(start.dealsError.count(), 1);
        QCOMPARE(start.dealsComplete.count(), 0);

        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"bonnes_affaires"_s), 0);
        QCOMPARE(db.count(u"bonnes_affaires_images"_s), 0);
        // Not even the picture folder is created when there is nothing to store.
        QVERIFY(!QFileInfo::exists(folder.file(u"bonnes_affaires"_s)));
    }

    void anAnswerKeepsTheReadableDeals_data()
    {
        QTest::addColumn<bool>("synchronising");
        QTest::newRow("first fill") << false;
        QTest::newRow("synchronisation") << true;
    }
    void anAnswerKeepsTheReadableDeals()
    {
        QFETCH(bool, synchronising);
        PictureServer server;
        RecordingGateway gateway;
        QList<AmfValue> elements = dealList(101, 3, server.base()).elements();
        // The elements become 101, a string, 102, 103 and null. Unreadable ones in the middle and
        // at the end must be skipped without losing the deals around them or their order.
        elements.insert(1, AmfValue::string(u"x"_s));
        elements.append(AmfValue::null());
        StoreFolder folder;
        // The earlier deals 201 and 202 share no id with the new answer, so a row left over from
        // them would show in the comparisons below.
        if (synchronising) {
            gateway.answer(GetBonnesAffaires, dealList(201, 2, server.base()));
            QCOMPARE(ids(firstFill(folder, gateway)), (QList<int>{201, 202}));
        }
        gateway.answer(synchronising ? SynchBonnesAffaires : GetBonnesAffaires,
                       AmfValue::array(elements));
        // In the synchronising case this is the second run on the folder, which finds stored rows
        // and so uses the other scripted method.
        const AnnonceRecords shown = firstFill(folder, gateway);
        QCOMPARE(ids(shown), (QList<int>{101, 102, 103}));
        DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"SELECT id FROM bonnes_affaires"_s), idRowsOf(shown));
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(shown));
    }

    // Starts from a genuine fill, then edits rows and files by hand so that the store differs from
    // the gateway's list in three ways: a deal too many, deals missing, and a picture too many on
    // a deal that stays.
    void synchronisationReplacesTheStore()
    {
        PictureServer server;
        RecordingGateway gateway;
        gateway.answer(GetBonnesAffaires, dealList(101, 4, server.base()));
        StoreFolder folder;
        const AnnonceRecords current = firstFill(folder, gateway);
        // Only the first deal stays stored, so this leaves at least two that the synchronisation
        // has to add back.
        QVERIFY(current.size() > 2);

        // Make the store hold A (the gateway's first deal, with one picture more than the
        // gateway now lists) and B, a deal that has left the list.
        const Annonce a = *current.first();
        // Copying A gives B valid values in its other fields. The id, thumbnail and pictures are
        // replaced, because shared URLs would mean that deleting B's files also removes A's.
        Annonce b = a;
        b.id = 990001;
        b.thumb = server.base() + u"/photos/990001/thumb.jpg"_s;
        b.images = {Image{0, server.base() + u"/photos/990001/1.jpg"_s, true, false}};
        const QString dropped = server.base() + u"/photos/"_s + QString::number(a.id) + u"/9.jpg"_s;
        {
            // The block ends this extra connection before the next Start works on the same file.
            LocalDatabase database(folder.databaseFile(), u"fixture"_s);
            const AnnonceTable ads(database, "bonnes_affaires"_L1);
            const PictureTable pictures(database, "bonnes_affaires_images"_L1, "isBonneAffaire"_L1,
                                        &Image::isBonneAffaire);
            // A's rows are kept and B is inserted after them, which fixes the stored order as A,
            // B. The ids sent to the gateway are expected in that order.
            database.run(u"DELETE FROM bonnes_affaires WHERE id <> ?"_s, {a.id});
            database.run(u"DELETE FROM bonnes_affaires_images WHERE annonce_id <> ?"_s, {a.id});
            pictures.insert(dropped, true, a.id);
            ads.insert(b);
            for (const Image &image : b.images)
                pictures.insert(image.source, image.isBonneAffaire, b.id);
        }
        for (const QString &url : {b.thumb, b.images.first().source, dropped})
            writePicture(folder.file(u"bonnes_affaires/"_s + localName(url)), "old");
        // With these thumbnails gone, the final folder listing can match only if the
        // synchronisation downloads them again.
        for (const AnnoncePtr &deal : current.mid(1))
            QFile::remove(folder.file(u"bonnes_affaires/"_s + localName(deal->thumb)));

        gateway.answer(SynchBonnesAffaires, dealList(101, 4, server.base()));
        Start next(folder, gateway);
        next.deals.load();
        QTRY_COMPARE(next.dealsComplete.count(), 1);
        // The ids of the stored rows, in stored order, with the list font size.
        QCOMPARE(gateway.callTexts().filter(u"synchBonnesAffaires"_s),
                 QStringList{u"BonnesAffaires.synchBonnesAffaires [["_s + QString::number(a.id) +
                             u",990001],16]"_s});
        QCOMPARE(ids(next.dealModel), ids(current));

        DatabaseReader db(folder.writer);
        // The stored order is now the gateway's, not the former one in which B followed A.
        QCOMPARE(db.rows(u"SELECT id FROM bonnes_affaires"_s), idRowsOf(current));
        // A's picture rows replaced once, B's gone, the others added.
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(current));
        QCOMPARE(db.count(u"bonnes_affaires_trash"_s), 0);
        QCOMPARE(db.rows(u"SELECT count(*) FROM pragma_table_info('bonnes_affaires_trash')"_s),
                 QStringList{u"22"_s});

        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // B's pictures are deleted; the dropped picture of A stays on disk; every picture
        // of the list is downloaded again.
        QStringList expected = filesOf(current) << localName(dropped);
        expected.sort();
        QCOMPARE(filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)), expected);
        QCOMPARE(fileBytes(folder.file(u"bonnes_affaires/"_s + localName(a.images.first().source))),
                 download(folder.network, a.images.first().source));
        // No call went out for which the test had scripted no answer.
        QCOMPARE(gateway.unscripted(), QStringList());
    }

    // The trigger refuses only the pictures of the last deal, so work on the earlier deals may
    // already be done when it fires. RAISE(ABORT) undoes just its own statement, so the old rows
    // return only if the store rolls back the whole transaction. The picture URLs are unreachable
    // because only rows matter here.
    void aFailingStatementLeavesTheStoreAsItWas()
    {
        RecordingGateway gateway;
        gateway.answer(GetBonnesAffaires, dealList(101, 4, unreachableBase()));
        gateway.answer(SynchBonnesAffaires, dealList(101, 4, unreachableBase()));
        StoreFolder folder;
        const AnnonceRecords current = firstFill(folder, gateway);
        QVERIFY(current.size() > 2);
        const QString rows = u"SELECT * FROM bonnes_affaires ORDER BY rowid"_s;
        QStringList adsBefore;
        QStringList picturesBefore;
        {
            DatabaseReader db(folder.writer);
            adsBefore = db.rows(rows);
            picturesBefore = db.rows(AllPictureRows);
            // The last deal's pictures can no longer be written, as on a full disk.
            db.rows(u"CREATE TRIGGER refuse BEFORE INSERT ON bonnes_affaires_images WHEN "
                    "NEW.annonce_id = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(
                        current.last()->id));
        }

        Start next(folder, gateway);
        next.deals.load();
        // The failed write doesn't reach the listeners: the gateway's list is still shown and
        // reported complete.
        QTRY_COMPARE(next.dealsComplete.count(), 1);
        QCOMPARE(ids(next.dealModel), ids(current));
        DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(rows), adsBefore);
        QCOMPARE(db.rows(AllPictureRows), picturesBefore);
        QCOMPARE(db.count(u"bonnes_affaires_trash"_s), 0);
    }

    // An empty list is a valid answer meaning that no deal is left. It clears rows and files,
    // unlike a list whose elements can't be read, which keeps them.
    void emptyAnswerEmptiesTheStore()
    {
        PictureServer server;
        RecordingGateway gateway;
        gateway.answer(GetBonnesAffaires, dealList(101, 4, server.base()));
        gateway.answer(SynchBonnesAffaires, AmfValue::array({}));
        StoreFolder folder;
        // Both checks make sure there are rows and files to remove, or the empty results below
        // would prove nothing.
        QVERIFY(!firstFill(folder, gateway).isEmpty());
        QVERIFY(!filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)).isEmpty());

        Start next(folder, gateway);
        next.deals.load();
        QTRY_COMPARE(next.dealsComplete.count(), 1);
        QVERIFY(next.dealModel.entries()->isEmpty());
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"bonnes_affaires"_s), 0);
        QCOMPARE(db.count(u"bonnes_affaires_images"_s), 0);
        QCOMPARE(filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)), QStringList());
    }

    void failedSynchronisationShowsTheStoredDeals_data()
    {
        // No answer: a fault, whatever broke on the way (gateway stopped or failing, garbage
        // bytes, a dropped connection).
        QTest::addColumn<bool>("fault");
        QTest::addColumn<AmfValue>("answer");
        QTest::newRow("fault") << true << AmfValue::null();
        QTest::newRow("answer is not a list") << false << AmfValue::string(u"maintenance"_s);
        // One unreadable element makes this a failed answer. Taking it for a list of zero deals
        // would wipe the store.
        QTest::newRow("a list of something else")
            << false << AmfValue::array({AmfValue::integer(3)});
    }
    void failedSynchronisationShowsTheStoredDeals()
    {
        QFETCH(bool, fault);
        QFETCH(AmfValue, answer);
        PictureServer server;
        RecordingGateway gateway;
        gateway.answer(GetBonnesAffaires, dealList(101, 4, server.base()));
        if (fault)
            gateway.fault(SynchBonnesAffaires);
        else
            gateway.answer(SynchBonnesAffaires, answer);
        StoreFolder folder;
        const AnnonceRecords stored = firstFill(folder, gateway);
        QVERIFY(!stored.isEmpty());
        DatabaseReader db(folder.writer);
        const QStringList adRows = db.rows(AllAdRows);
        const QStringList pictureRows = db.rows(AllPictureRows);
        const QStringList files = filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s));
        // Four deals give 12 files. The fixed number guards against comparing two incomplete
        // folders later.
        QCOMPARE(files.size(), 12);

        Start next(folder, gateway);
        next.deals.load();
        QTRY_COMPARE(next.dealsComplete.count(), 1);
        QCOMPARE(next.dealsError.count(), 0);
        QCOMPARE(ids(next.dealModel), ids(stored));
        // Deals read back from the store must carry the flag too, since adding one to the
        // favourites relies on it to find the local copies.
        QVERIFY(next.dealModel.entries()->at(0)->isBonneAffaire);
        QCOMPARE(db.rows(AllAdRows), adRows);
        QCOMPARE(db.rows(AllPictureRows), pictureRows);
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
        QCOMPARE(filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)), files);
        // One call for the fill and one for the synchronisation: a failure leads neither to a
        // retry nor to a fresh getBonnesAffaires.
        QCOMPARE(gateway.calls().size(), 2);
    }

    void loadAskedAgainWhileTheAnswerIsShownStoresOnce()
    {
        PictureServer server;
        RecordingGateway gateway;
        gateway.answer(GetBonnesAffaires, dealList(101, 4, server.base()));
        // Two answers are scripted because the second load starts before the first has finished,
        // and so asks for the full list again.
        gateway.answer(GetBonnesAffaires, dealList(101, 4, server.base()));
        StoreFolder folder;
        Start start(folder, gateway);
        // A panel that appears while the first list is shown asks again: the flag that
        // would stop it is set only after the listeners ran.
        QObject panel;
        // Listening once matters: a permanent listener would call load() again on any further
        // completion. The call runs inside the signal, while the first load is still delivering
        // its list.
        start.signals_.bonneAffairesCompleteSignal.listenOnce(&panel, [&] { start.deals.load(); });
        start.deals.load();
        QTRY_COMPARE(start.dealsComplete.count(), 1);
        const AnnonceRecords deals = start.dealModel.entries()->records();
        QTRY_COMPARE(gateway.calls().size(), 2);
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // Gives the second answer time to do harm. If it were stored as well, the rows below would
        // appear twice.
        QTest::qWait(200);
        DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"SELECT id FROM bonnes_affaires"_s), idRowsOf(deals));
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(deals));
        QCOMPARE(gateway.unscripted(), QStringList());
    }

    void theStoreFinishesItsWritesBeforeItGoes()
    {
        RecordingGateway gateway;
        gateway.answer(GetBonnesAffaires, dealList(101, 4, unreachableBase()));
        StoreFolder folder;
        // The optional lets the test destroy the Start at a chosen moment, while its writes are
        // still held.
        std::optional<Start> start(std::in_place, folder, gateway);
        start->deals.load();
        // The store's write of the answer still waits when it goes, as when the app stops
        // at once.
        HeldWrites held(folder.writer);
        // Completion arrives although the writer is blocked, so showing the deals doesn't wait for
        // storing them.
        QTRY_COMPARE(start->dealsComplete.count(), 1);
        const AnnonceRecords deals = start->dealModel.entries()->records();
        // The opening has to be scheduled before reset(). Destroying the Start waits for its
        // writes, and nothing would release them if this came afterwards.
        held.openIn(100ms);
        start.reset();

        // Read past the writer, which would wait for the writes itself.
        const DatabaseReader db(folder.databaseFile());
        QCOMPARE(db.rows(u"SELECT id FROM bonnes_affaires"_s), idRowsOf(deals));
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(deals));
    }

    void twoLoadsWaitingAtOnceRunOneSequence_data()
    {
        QTest::addColumn<bool>("storedBefore");
        // The position of the load whose answer is released first, 0 or 1, counted among the two
        // loads of the test.
        QTest::addColumn<int>("answeredFirst");
        QTest::newRow("first fill") << false << 0;
        QTest::newRow("first fill, the second load answered first") << false << 1;
        QTest::newRow("synchronisation") << true << 0;
        QTest::newRow("synchronisation, the second load answered first") << true << 1;
    }
    void twoLoadsWaitingAtOnceRunOneSequence()
    {
        QFETCH(bool, storedBefore);
        QFETCH(int, answeredFirst);
        const QString method = storedBefore ? SynchBonnesAffaires : GetBonnesAffaires;
        RecordingGateway gateway;
        StoreFolder folder;
        if (storedBefore) {
            gateway.answer(GetBonnesAffaires, dealList(101, 4, unreachableBase()));
            QVERIFY(!firstFill(folder, gateway).isEmpty());
        }
        // The gateway numbers its calls from the first one it received. After a fill this is 1, so
        // releasing 1 + 1 answers the second load; without a fill it is 0.
        const int callsBefore = int(gateway.calls().size());
        // Each answer a list of its own, so the one shown and stored tells which answer won.
        gateway.answer(method, dealList(201, 3, unreachableBase()));
        gateway.answer(method, dealList(301, 5, unreachableBase()));

        Start start(folder, gateway);
        // Must come before the loads, or the first could be answered before the second is waiting.
        gateway.hold();
        start.deals.load();
        start.deals.load();
        // The second load isn't stopped by the first: both have sent their call.
        QCOMPARE(gateway.held(), 2);
        gateway.release(callsBefore + answeredFirst);
        QTRY_COMPARE(start.dealsComplete.count(), 1);
        const AnnonceRecords deals = start.dealModel.entries()->records();
        QCOMPARE(deals.first()->id, answeredFirst ? 301 : 201);
        // The losing answer arrives only now. It must change neither the model nor the rows, and
        // must not signal completion again.
        gateway.releaseAll();
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        QTest::qWait(50);
        QCOMPARE(start.dealsComplete.count(), 1);
        QCOMPARE(ids(start.dealModel), ids(deals));
        DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"SELECT id FROM bonnes_affaires"_s), idRowsOf(deals));
        QCOMPARE(db.rows(AllPictureRows), pictureRowsOf(deals));
        QCOMPARE(gateway.callTexts().filter(method).size(), 2);
        // The total is checked besides the method's own count, so a call to any other method would
        // show up too.
        QCOMPARE(int(gateway.calls().size()), callsBefore + 2);
    }
};

// Runs on a QCoreApplication: signals, timers and network replies need its event loop, but no
// display is needed.
QTEST_GUILESS_MAIN(TestBonneAffaire)
#include "tst_bonneaffaire.moc"
