/*
 * Drives the recently viewed store through its public calls and checks both the visits it returns
 * and the files and rows it leaves. Each test makes its own StoreFolder and hands that folder's
 * writer and picture store to the service, so tests share nothing. Where pictures come from the
 * loopback server, a test waits for the pending downloads to reach zero before it looks at files.
 * The offline tests put the files in place first and use an unreachable base, so a picture can
 * only come from the disk.
 */
#include "stores/CacheFixture.h"

#include "core/services/AnnoncePictureSource.h"
#include "core/services/RecentlyViewedService.h"

/// The recently viewed store on a real database file, with its pictures from a loopback
/// server or from the other stores' folders.
class TestRecents : public QObject
{
    Q_OBJECT

private:
    // Keeps the order of visits(), so a comparison checks the order as well as which ads are held.
    static QList<int> ids(RecentlyViewedService &store)
    {
        QList<int> found;
        for (const RecentlyViewedService::Visit &visit : store.visits())
            found.append(visit.annonce->id);
        return found;
    }

    // The minute must stay below 240: QTime wraps at midnight while the date stays, so at(240)
    // would come before at(0). For example, at(60) is 21:00.
    static QDateTime at(int minute)
    {
        return QDateTime(QDate(2027, 1, 3), QTime(20, 0).addSecs(60 * minute));
    }

private slots:
    void newestFirstAndBoundedToThirty()
    {
        StoreFolder folder;
        PictureServer server;
        RecentlyViewedService store(folder.writer, folder.pictures);
        for (int id = 1; id <= 32; ++id) {
            // Waiting inside the loop puts the files of ads 1 and 2 on disk before ads 31 and 32
            // push them out, so their absence later shows a removal.
            store.record(fullAd(id, server.base(), 2), at(id));
            QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        }

        // From 32 down to 3 makes 30 ids, newest first.
        QList<int> expected;
        for (int id = 32; id >= 3; --id)
            expected.append(id);
        QCOMPARE(ids(store), expected);
        // The two dropped took their files along; each kept ad has its thumbnail and
        // first picture, no other.
        const QStringList files = filesUnder(folder.file(u"vus_recemment"_s));
        // With 30 ads kept this is 60 files; the exact count also rules out leftovers under other
        // names.
        QCOMPARE(files.size(), 2 * RecentlyViewedService::Capacity);
        QVERIFY(!files.contains(u"1_thumb.jpg"_s) && !files.contains(u"2_photo0.jpg"_s));
        QVERIFY(files.contains(u"3_thumb.jpg"_s) && files.contains(u"3_photo0.jpg"_s));
        // The ad was recorded with two pictures, so a second one was there to be fetched.
        QVERIFY(!files.contains(u"3_photo1.jpg"_s));

        // Opened again, an ad comes first once, with the new moment; nothing else drops.
        store.record(fullAd(10, server.base(), 2), at(60));
        // Ad 10 is already among the 30, so it moves to the front and ad 3 stays at the end.
        expected.removeOne(10);
        expected.prepend(10);
        QCOMPARE(ids(store), expected);
        QCOMPARE(store.viewedAt(10), at(60));
        QCOMPARE(store.visits().first().viewedAt, at(60));
        QVERIFY(QFile::exists(folder.file(u"vus_recemment/10_photo0.jpg"_s)));
    }

    void aSnapshotComesBackOfflineOnTheNextRun()
    {
        StoreFolder folder;
        Annonce favourite = fullAd(5, unreachableBase(), 3);
        // Set here so that the check on the ad read back shows that the snapshot does not carry
        // the flag over.
        favourite.isFavoris = true;
        writePicture(folder.file(u"maselection/5_thumb.jpg"_s), "thumb bytes");
        writePicture(folder.file(u"maselection/5_photo0.jpg"_s), "photo0 bytes");
        {
            // The inner scope destroys this service, so the next one can only know the visit from
            // what was stored.
            RecentlyViewedService store(folder.writer, folder.pictures);
            store.record(favourite, at(1));
            // Copied from the favourites: nothing to download.
            QCOMPARE(folder.pictures.pendingDownloads(), 0);
        }
        RecentlyViewedService nextRun(folder.writer, folder.pictures);
        const QList<RecentlyViewedService::Visit> visits = nextRun.visits();
        QCOMPARE(visits.size(), 1);
        const Annonce &read = *visits.first().annonce;
        QCOMPARE(read.title, favourite.title);
        QCOMPARE(read.prix, favourite.prix);
        QCOMPARE(read.description(), favourite.description());
        QCOMPARE(read.link, favourite.link);
        QVERIFY(read.isVuRecemment);
        QVERIFY(!read.isFavoris);
        // The favourite had three pictures; only the one stored with the snapshot comes back.
        QCOMPARE(read.images.size(), 1);
        QVERIFY(read.images.first().isVuRecemment);
        QCOMPARE(visits.first().viewedAt, at(1));
        // Its picture is shown from the recently viewed folder.
        const auto pictures = AnnoncePictureSource::ofAnnonce(folder.pictures, read);
        // The original is still in the favourites' folder, so this tells the copy from its source.
        QCOMPARE(pictures->pictureAt(0),
                 QUrl::fromLocalFile(folder.file(u"vus_recemment/5_photo0.jpg"_s)));
    }

    void aSnapshotMadeAFavouriteTakesItsStoredPictures()
    {
        StoreFolder folder;
        writePicture(folder.file(u"maselection/9_thumb.jpg"_s), "thumb bytes");
        writePicture(folder.file(u"maselection/9_photo0.jpg"_s), "photo0 bytes");
        Annonce favourite = fullAd(9, unreachableBase(), 2);
        favourite.isFavoris = true;
        RecentlyViewedService recents(folder.writer, folder.pictures);
        recents.record(favourite, at(1));
        // With the originals gone and the base unreachable, the copies made by record() are the
        // only source left.
        QFile::remove(folder.file(u"maselection/9_thumb.jpg"_s));
        QFile::remove(folder.file(u"maselection/9_photo0.jpg"_s));

        // Offline, the snapshot goes back to the favourites with the pictures it kept.
        MaSelectionService favourites(folder.writer, folder.pictures);
        favourites.addNewSelection(*recents.visits().first().annonce);
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
        // Comparing the bytes shows that the right picture came back, which the file's presence
        // alone would not.
        QCOMPARE(fileBytes(folder.file(u"maselection/9_thumb.jpg"_s)), pictureBytes("thumb bytes"));
        QCOMPARE(fileBytes(folder.file(u"maselection/9_photo0.jpg"_s)),
                 pictureBytes("photo0 bytes"));
    }

    void clearingForgetsEveryVisitAndItsFiles()
    {
        StoreFolder folder;
        PictureServer server;
        RecentlyViewedService store(folder.writer, folder.pictures);
        store.record(fullAd(1, server.base(), 1), at(1));
        store.record(fullAd(2, server.base(), 0), at(2));
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // Ad 1 has a thumbnail and one picture, ad 2 a thumbnail only: 2 + 1 = 3.
        QCOMPARE(filesUnder(folder.file(u"vus_recemment"_s)).size(), 3);
        store.clear();
        QVERIFY(store.visits().isEmpty());
        QVERIFY(!store.viewedAt(1));
        QCOMPARE(filesUnder(folder.file(u"vus_recemment"_s)), QStringList());
        DatabaseReader reader(folder.writer);
        // The ads, their images and their viewing moments are in separate tables, so each is
        // counted by itself.
        QCOMPARE(reader.count(u"vus_recemment"_s), 0);
        QCOMPARE(reader.count(u"vus_recemment_images"_s), 0);
        QCOMPARE(reader.count(u"vus_recemment_visites"_s), 0);
    }
};

QTEST_GUILESS_MAIN(TestRecents)
#include "tst_recents.moc"
