/*
 * Checks the favourites from addNewSelection to what is read back: an ad becomes a row in
 * ma_selection, its pictures become rows in ma_selection_images, and their files go to the
 * maselection folder. Pictures of a good deal are copied from the bonnes_affaires folder where a
 * copy exists, and the others are queued for download. Picture URLs are built on an unreachable
 * base, so a file found in the folder was copied there or written by the test. Rows are found and
 * removed by ad id, files by the URLs of the record passed in.
 */
#include "stores/StoreFixture.h"

#include "core/services/MaSelectionService.h"

#include <QSignalSpy>

// Compares pictures by URL and order only, since storing an ad as a favourite changes the flags of
// its pictures.
static QStringList sources(const Annonce &a)
{
    QStringList list;
    for (const Image &image : a.images)
        list.append(image.source);
    return list;
}

// Each test creates its own StoreFolder, so no rows or files pass from one test to another.
class TestMaSelection : public QObject
{
    Q_OBJECT

private slots:
    void theFirstOperationFindsTheCurrentSchema()
    {
        StoreFolder folder;
        MaSelectionService store(folder.writer, folder.pictures);
        // The very first operation is a read on a new file: it must answer false and not fail on a
        // missing table.
        QVERIFY(!store.checkIfExistSelectionById(1));
        // The writer prepared the file before the store's first read: every table of the
        // current version is there, whichever store opens first.
        DatabaseReader db(folder.writer);
        // Rowid order is the order of creation. sqlite_master lists indexes as well, so adding one
        // would change this result, not only adding a table.
        QCOMPARE(db.rows(u"SELECT name FROM sqlite_master ORDER BY rowid"_s),
                 (QStringList{u"auto_marques"_s, u"bonnes_affaires"_s, u"bonnes_affaires_images"_s,
                              u"ma_selection"_s, u"ma_selection_images"_s, u"vus_recemment"_s,
                              u"vus_recemment_images"_s, u"vus_recemment_visites"_s}));
    }

    void everyFieldSurvivesTheRoundTrip()
    {
        StoreFolder folder;
        const QString base = unreachableBase();
        {
            // The block ends the first service, so the second can't answer from anything the first
            // held in memory.
            MaSelectionService store(folder.writer, folder.pictures);
            store.addNewSelection(fullAd(7, base));
        }
        // A new run: the store reads back what the previous one wrote.
        MaSelectionService store(folder.writer, folder.pictures);
        const std::optional<AnnonceRecords> all = store.getAllSelections();
        QVERIFY(all);
        QCOMPARE(all->size(), 1);
        const Annonce &read = *all->first();
        const Annonce written = fullAd(7, base);
        // Walks the declared properties, so one added later is compared without a change here.
        // That proves something only if fullAd gives it a value other than the default.
        for (int i = 0; i < Annonce::staticMetaObject.propertyCount(); ++i) {
            const QMetaProperty property = Annonce::staticMetaObject.property(i);
            // A QByteArray compares by content, whereas comparing the returned char pointer with a
            // literal would compare addresses.
            const QByteArray name = property.name();
            if (name == "images" || name == "isFavoris" || name == "isBonneAffaire")
                continue;
            QCOMPARE(property.readOnGadget(&read), property.readOnGadget(&written));
        }
        QCOMPARE(read.description(), u"Très \u201Dpropre\u201D, première main"_s);
        // The flags left out of the loop: reading from this store marks the ad as a favourite and
        // not as a good deal.
        QVERIFY(read.isFavoris);
        QVERIFY(!read.isBonneAffaire);
        QCOMPARE(sources(read), sources(written));
        for (const Image &image : read.images) {
            QVERIFY(image.isFavoris);
            QVERIFY(!image.isBonneAffaire);
        }

        // The stored form itself: `equipements` in column `equipement`, flags as 1 and 0.
        DatabaseReader db(folder.writer);
        QCOMPARE(
            db.rows(u"SELECT equipement, is_vendu, typeof(is_vendu), is_new FROM ma_selection"_s),
            QStringList{u"Climatisation, ABS|1|integer|0"_s});
        QCOMPARE(db.rows(u"SELECT isFavoris, annonce_id FROM ma_selection_images"_s),
                 (QStringList{u"1|7"_s, u"1|7"_s}));
    }

    void absentTextsComeBackAbsent()
    {
        StoreFolder folder;
        MaSelectionService store(folder.writer, folder.pictures);
        // Its untouched strings are null, which Qt keeps apart from empty. They must be stored as
        // NULL and come back null, while the empty title stays an empty text.
        Annonce sparse;
        sparse.id = 3;
        sparse.title = u""_s; // empty, not absent
        store.addNewSelection(sparse);

        const Annonce read = *store.getAllSelections()->first();
        QVERIFY(read.annonceurTel.isNull());
        QVERIFY(read.description().isNull());
        QVERIFY(read.equipements.isNull());
        QVERIFY(read.thumb.isNull());
        // Both checks are needed, because isEmpty() is also true for a null string.
        QVERIFY(!read.title.isNull());
        QVERIFY(read.title.isEmpty());
        QVERIFY(read.images.isEmpty());
        DatabaseReader db(folder.writer);
        QCOMPARE(db.rows(u"SELECT typeof(title), typeof(annonceurTel) FROM ma_selection"_s),
                 QStringList{u"text|null"_s});
        // An empty thumbnail URL names no file: nothing was downloaded or written.
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
    }

    void valuesAreBoundNotSpliced()
    {
        StoreFolder folder;
        MaSelectionService store(folder.writer, folder.pictures);
        Annonce hostile;
        hostile.id = 9;
        // Spliced into the statement, the quote would end the value and the rest would run as SQL.
        // The single question mark below would likewise pass for a placeholder.
        hostile.title = u"x'); DROP TABLE ma_selection; --"_s;
        hostile.prix = u"?"_s;
        store.addNewSelection(hostile);
        // A second insert and a list of two show that the table still exists and still takes rows.
        store.addNewSelection(fullAd(10, unreachableBase(), 0));
        const AnnonceRecords all = *store.getAllSelections();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.first()->title, hostile.title);
        QCOMPARE(all.first()->prix, u"?"_s);
    }

    void addListRemoveRoundTrip()
    {
        StoreFolder folder;
        const QString base = unreachableBase();
        MaSelectionService store(folder.writer, folder.pictures);
        // With no favourites the result is an empty optional, not an empty list, so callers must
        // test it before use.
        QVERIFY(!store.getAllSelections());
        QVERIFY(!store.checkIfExistSelectionById(0));

        // The ids are deliberately out of numeric order: 5, 2, 8 must come back as inserted, not
        // sorted.
        store.addNewSelection(fullAd(5, base, 3));
        store.addNewSelection(fullAd(2, base, 0));
        store.addNewSelection(fullAd(8, base, 1));
        QVERIFY(store.checkIfExistSelectionById(2));
        QVERIFY(!store.checkIfExistSelectionById(4));

        auto ids = [&] {
            QList<int> list;
            // value_or turns the empty optional into an empty list, so the lambda also works once
            // nothing is left.
            for (const AnnoncePtr &a : store.getAllSelections().value_or(AnnonceRecords()))
                list.append(a->id);
            return list;
        };
        QCOMPARE(ids(), (QList<int>{5, 2, 8}));
        QCOMPARE(store.getAllSelections()->at(0)->images.size(), 3);
        QCOMPARE(store.getAllSelections()->at(1)->images.size(), 0);

        store.removeSelection(fullAd(5, base, 3));
        QCOMPARE(ids(), (QList<int>{2, 8}));
        QVERIFY(!store.checkIfExistSelectionById(5));
        store.removeSelection(fullAd(2, base, 0));
        store.removeSelection(fullAd(8, base, 1));
        QVERIFY(!store.getAllSelections());
        DatabaseReader db(folder.writer);
        // The picture rows of ads 5 and 8 must go with their ads, or they would attach to a later
        // favourite with the same id.
        QCOMPARE(db.count(u"ma_selection_images"_s), 0);
    }

    // The table accepts an id twice. Two copies with two pictures each leave four picture rows for
    // id 4, and each copy read back gets all four.
    void sameIdTwiceIsListedTwiceAndRemovedTogether()
    {
        StoreFolder folder;
        const QString base = unreachableBase();
        MaSelectionService store(folder.writer, folder.pictures);
        store.addNewSelection(fullAd(4, base, 2));
        store.addNewSelection(fullAd(4, base, 2));
        const AnnonceRecords all = *store.getAllSelections();
        QCOMPARE(all.size(), 2);
        // The picture rows are found by id only, so each copy carries both sets.
        QCOMPARE(all.at(0)->images.size(), 4);
        QCOMPARE(all.at(1)->images.size(), 4);

        // The record given lists no pictures, yet all four picture rows go, because rows are
        // deleted by ad id.
        store.removeSelection(fullAd(4, base, 0));
        QVERIFY(!store.getAllSelections());
        QVERIFY(!store.checkIfExistSelectionById(4));
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"ma_selection_images"_s), 0);
    }

    void goodDealIsCopiedFromItsFolderWithNoNetwork()
    {
        StoreFolder folder;
        Annonce deal = fullAd(77, unreachableBase(), 2);
        deal.isBonneAffaire = true;
        writePicture(folder.file(u"bonnes_affaires/77_thumb.jpg"_s), "thumb bytes");
        writePicture(folder.file(u"bonnes_affaires/77_photo0.jpg"_s), "photo0 bytes");
        writePicture(folder.file(u"bonnes_affaires/77_photo1.jpg"_s), "photo1 bytes");
        // An older file of the same name has to be replaced by the good deal's copy, which
        // QFile::copy alone refuses to do.
        writePicture(folder.file(u"maselection/77_photo0.jpg"_s), "stale");

        MaSelectionService store(folder.writer, folder.pictures);
        store.addNewSelection(deal);
        // Read right after the call: with every file found locally, no download may even be
        // started.
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
        QCOMPARE(fileBytes(folder.file(u"maselection/77_thumb.jpg"_s)),
                 pictureBytes("thumb bytes"));
        QCOMPARE(fileBytes(folder.file(u"maselection/77_photo0.jpg"_s)),
                 pictureBytes("photo0 bytes"));
        QCOMPARE(fileBytes(folder.file(u"maselection/77_photo1.jpg"_s)),
                 pictureBytes("photo1 bytes"));
        // The good-deals copies stay where they are.
        QVERIFY(QFile::exists(folder.file(u"bonnes_affaires/77_photo1.jpg"_s)));

        const Annonce read = *store.getAllSelections()->first();
        QVERIFY(read.isFavoris);
        QVERIFY(!read.isBonneAffaire);
    }

    // Each ad has a thumbnail and two pictures, so three downloads; a copied thumbnail leaves two.
    // The last row has the file in place but isn't a good deal, so all three are still downloaded.
    void missingCopiesAndOrdinaryAdsAreDownloaded_data()
    {
        QTest::addColumn<bool>("isBonneAffaire");
        QTest::addColumn<bool>("thumbInGoodDeals");
        QTest::addColumn<int>("downloads");
        QTest::newRow("good deal, thumbnail copied, pictures downloaded") << true << true << 2;
        QTest::newRow("good deal without copies") << true << false << 3;
        QTest::newRow("ordinary ad ignores the good-deals folder") << false << true << 3;
    }
    void missingCopiesAndOrdinaryAdsAreDownloaded()
    {
        QFETCH(bool, isBonneAffaire);
        QFETCH(bool, thumbInGoodDeals);
        QFETCH(int, downloads);
        StoreFolder folder;
        Annonce ad = fullAd(12, unreachableBase(), 2);
        ad.isBonneAffaire = isBonneAffaire;
        if (thumbInGoodDeals)
            writePicture(folder.file(u"bonnes_affaires/12_thumb.jpg"_s), "thumb");

        MaSelectionService store(folder.writer, folder.pictures);
        store.addNewSelection(ad);
        // Counted before the event loop runs again, while the failing downloads are still pending.
        QCOMPARE(folder.pictures.pendingDownloads(), downloads);
        // Offline: the rows are written all the same, the downloads fail and write nothing.
        QVERIFY(store.checkIfExistSelectionById(12));
        QCOMPARE(store.getAllSelections()->first()->images.size(), 2);
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // Two downloads occur only in the row where the thumbnail was copied, so only there is a
        // file left.
        QCOMPARE(filesUnder(folder.writer, folder.file(u"maselection"_s)),
                 downloads == 2 ? QStringList{u"12_thumb.jpg"_s} : QStringList());
    }

    void removalDeletesTheFilesOfTheGivenRecord()
    {
        StoreFolder folder;
        const QString base = unreachableBase();
        Annonce deal = fullAd(30, base, 2);
        deal.isBonneAffaire = true;
        for (const QString &name : {u"30_thumb.jpg"_s, u"30_photo0.jpg"_s, u"30_photo1.jpg"_s})
            writePicture(folder.file(u"bonnes_affaires/"_s + name), name.toUtf8());
        MaSelectionService store(folder.writer, folder.pictures);
        store.addNewSelection(deal);
        // A file that belongs to no ad in the test must survive the removal.
        writeFile(folder.file(u"maselection/other_keep.jpg"_s), "unrelated");

        // The record shown on the screen lists one picture fewer than the stored rows.
        Annonce shown = deal;
        // Without its last picture the record no longer names 30_photo1.jpg, so that file stays on
        // disk, although its row is deleted with the others by id.
        shown.images.removeLast();
        store.removeSelection(shown);
        QCOMPARE(filesUnder(folder.writer, folder.file(u"maselection"_s)),
                 (QStringList{u"30_photo1.jpg"_s, u"other_keep.jpg"_s}));
        QVERIFY(!store.checkIfExistSelectionById(30));
        DatabaseReader db(folder.writer);
        QCOMPARE(db.count(u"ma_selection_images"_s), 0);
    }
};

QTEST_GUILESS_MAIN(TestMaSelection)
#include "tst_maselection.moc"
