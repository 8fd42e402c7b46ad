/*
 * Turns picture URLs into local file names and checks what downloads, writes and deletions then do
 * to the files on disk. The naming rule comes first, since the later tests build on it: they work
 * out the expected path from a URL's last segments and look there for the bytes. Downloads and
 * writes finish through the event loop, so tests wait for a count of pending downloads, signals or
 * callbacks before reading a file. The local server answers with bytes made from the requested
 * path, which shows whose download a file holds. Most tests make their own folder; only the member
 * temporary folder is shared between them.
 */
#include "stores/CacheFixture.h"

#include "core/services/StorageService.h"

#include <QNetworkReply>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

using Folder = AnnonceUtils::PictureFolder;

// Gateway answers are lists even for a single record, so the record is wrapped in an array of one.
AmfValue listOf(const AmfValue &record)
{
    return AmfValue::array({record});
}

} // namespace

/// Picture files: the naming rule of each folder, the storing rule, and URLs that try to
/// reach outside the three picture folders through every store.
class TestPictures : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;

private slots:

    // Good deals and favourites join the last two URL segments with "_", so ".../77/front.jpg"
    // gives "77_front.jpg"; logos keep the last segment alone. An empty third column means that
    // the URL must yield no name at all.
    void naming_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<QString>("file"); // under the private folder; empty: no local file
        const QString photo = u"http://127.0.0.1/photos/77/front.jpg"_s;
        QTest::newRow("good deal")
            << photo << Folder::BonnesAffaires << u"bonnes_affaires/77_front.jpg"_s;
        QTest::newRow("favourite") << photo << Folder::MaSelection << u"maselection/77_front.jpg"_s;
        QTest::newRow("logo: last segment")
            << photo << Folder::AutoMarques << u"auto_marques/front.jpg"_s;
        // The "1080" segment is not part of a logo's name, so both resolutions lead to one path
        // and only one of them can be stored at a time.
        QTest::newRow("high-resolution logo, same file")
            << u"http://127.0.0.1/marques/1080/dacia.png"_s << Folder::AutoMarques
            << u"auto_marques/dacia.png"_s;
        // An ad picture needs two segments to join. With "front.jpg" alone there is nothing to put
        // before the "_", so no name comes out, while the next row shows that a logo accepts the
        // same URL.
        QTest::newRow("no segment before the last")
            << u"front.jpg"_s << Folder::MaSelection << QString();
        QTest::newRow("logo without a folder")
            << u"front.jpg"_s << Folder::AutoMarques << u"auto_marques/front.jpg"_s;
        QTest::newRow("empty URL, favourite") << QString() << Folder::MaSelection << QString();
        QTest::newRow("empty URL, logo") << QString() << Folder::AutoMarques << QString();
        // The text after the final "/" is empty, and a logo has no other segment to fall back on.
        QTest::newRow("logo ending in /")
            << u"http://127.0.0.1/marques/"_s << Folder::AutoMarques << QString();
        QTest::newRow("logo named .")
            << u"http://127.0.0.1/marques/."_s << Folder::AutoMarques << QString();
        QTest::newRow("logo named ..")
            << u"http://127.0.0.1/marques/.."_s << Folder::AutoMarques << QString();
        QTest::newRow("bare ..") << u".."_s << Folder::AutoMarques << QString();
        // The segments ".." and ".." become the single name ".._..", which no longer means a
        // parent folder. A logo would keep a bare "..", which is why the row above expects no
        // file.
        QTest::newRow(".. joined is a plain name")
            << u"../.."_s << Folder::BonnesAffaires << u"bonnes_affaires/.._.."_s;
        // The last two segments are "marques" and an empty one, giving "marques_". The logo folder
        // refuses this same URL a few rows above, because it would use the empty segment only.
        QTest::newRow("trailing / joined is a plain name")
            << u"http://127.0.0.1/marques/"_s << Folder::BonnesAffaires
            << u"bonnes_affaires/marques_"_s;
        // Splitting on "/" leaves the backslashes inside the last segment, and Windows reads them
        // as folder separators. Such a name is refused in both naming styles, as this row and the
        // next show.
        QTest::newRow("backslashes, favourite")
            << u"http://127.0.0.1/a\\..\\..\\x.jpg"_s << Folder::MaSelection << QString();
        QTest::newRow("backslashes, logo")
            << u"http://127.0.0.1/a\\..\\..\\x.jpg"_s << Folder::AutoMarques << QString();
        // Only "etc" and "passwd" are the last two segments; the dot segments before them are
        // dropped and cannot lead out of the folder.
        QTest::newRow("dot segments earlier in the URL")
            << u"http://127.0.0.1/../../etc/passwd"_s << Folder::MaSelection
            << u"maselection/etc_passwd"_s;
        // "%2F" must not be decoded on the way to a name: decoded, it would bring back separators
        // and turn one file name into a path with "..".
        QTest::newRow("encoded separators stay text")
            << u"http://127.0.0.1/x/..%2F..%2Fy"_s << Folder::AutoMarques
            << u"auto_marques/..%2F..%2Fy"_s;
    }
    void naming()
    {
        QFETCH(QString, url);
        QFETCH(Folder, folder);
        QFETCH(QString, file);
        const std::optional<QString> derived = AnnonceUtils::localPictureFile(folder, url, u"/p"_s);
        // A missing result and an empty expectation both become an empty string here, so a refused
        // URL passes only when no path was derived. Otherwise the folder "/p" is put in front, as
        // in "/p/maselection/77_front.jpg".
        QCOMPARE(derived.value_or(QString()), file.isEmpty() ? QString() : u"/p/"_s + file);

        // The stores name the same files under the private folder of the storage root
        // given on the command line.
        const StorageService storage(DataStorage::Roots::fromPlatform(m_storage.path()));
        QCOMPARE(storage.filePrivate(), QDir(m_storage.path()).absolutePath());
        QNetworkAccessManager network;
        TurnQueue turns;
        const LocalPictures pictures(network, storage.filePrivate(), turns);
        QCOMPARE(pictures.fileOf(folder, url),
                 AnnonceUtils::localPictureFile(folder, url, storage.filePrivate()));
    }

    void storingReplacesTheFileWithTheLastDownload()
    {
        PictureServer server;
        // The 300 ms delay makes the download asked first complete last, which separates the order
        // of completion from the order of asking.
        server.pictureDelays.insert("/slow/77/front.jpg", 300);
        server.missingPictures.append("/gone/77/front.jpg");
        StoreFolder folder;
        const QString file = folder.file(u"bonnes_affaires/77_front.jpg"_s);
        writeFile(file, "before");

        // A failed download leaves the file as it was.
        folder.pictures.download(Folder::BonnesAffaires, server.base() + u"/gone/77/front.jpg"_s);
        // The pending count falls back to 0 after a failure too, so it tells that a download is
        // over, not that it succeeded.
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        QCOMPARE(fileBytes(file), "before");

        // Two URLs ending with the same two segments share one file: the download that
        // completes last leaves its bytes, whatever the order of asking.
        QSignalSpy stored(&folder.pictures, &LocalPictures::stored);
        folder.pictures.download(Folder::BonnesAffaires, server.base() + u"/slow/77/front.jpg"_s);
        folder.pictures.download(Folder::BonnesAffaires, server.base() + u"/fast/77/front.jpg"_s);
        // One signal means that the fast picture is stored while the delayed one is still on its
        // way. The file has to be read in this interval, before the second download replaces it.
        QTRY_COMPARE(stored.count(), 1);
        QCOMPARE(fileBytes(file), pictureBytes("picture /fast/77/front.jpg"));
        QTRY_COMPARE(stored.count(), 2);
        QCOMPARE(fileBytes(file), pictureBytes("picture /slow/77/front.jpg"));
        QCOMPARE(stored.at(1).at(0).toString(), file);
    }

    void aStoredPictureIsJudgedWholeByItsEndsNotDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        const QByteArray png("\x89PNG\r\n\x1a\n", 8);
        // The length is passed explicitly because the bytes begin with zeros: without it the array
        // would end at the first zero and be empty.
        const QByteArray pngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        const QByteArray noise(4096, '\x5a');
        // Noise between the right ends would not decode: only the ends are read, so that
        // the one decode of a picture is the one its view makes.
        QTest::newRow("PNG, noise between its ends") << png + noise + pngEnd << true;
        QTest::newRow("PNG cut short") << png + noise << false;
        QTest::newRow("JPEG, noise between its ends")
            << QByteArray("\xff\xd8\xff\xe0") + noise + QByteArray("\xff\xd9") << true;
        QTest::newRow("JPEG cut short") << QByteArray("\xff\xd8\xff\xe0") + noise << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void aStoredPictureIsJudgedWholeByItsEndsNotDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        // The name has no extension, so the kind of picture can be told only from the bytes. Each
        // row overwrites the file of the row before.
        const QString file = m_storage.filePath(u"picture"_s);
        writeFile(file, bytes);
        QCOMPARE(PictureWriter::isWhole(file), whole);
    }

    void downloadsGoOutAFewATurn()
    {
        PictureServer server;
        StoreFolder folder;
        // The number of pictures has to be above the limit per turn, or the count taken after the
        // first turn would not show that some were held back.
        constexpr int Pictures = 20;
        for (int i = 0; i < Pictures; ++i)
            folder.pictures.download(Folder::BonnesAffaires,
                                     server.base() + u"/photos/%1/1.jpg"_s.arg(i));
        // The turn queue lets one piece in per turn, in order: this runs right after the
        // first turn of sending, before the next.
        int sentOnTheFirstTurn = -1;
        const auto alive = std::make_shared<int>();
        folder.turns.post(alive, [&] {
            // The network manager is the parent of the replies it creates, so counting its reply
            // children counts the requests sent so far.
            sentOnTheFirstTurn = int(folder.network.findChildren<QNetworkReply *>().size());
        });
        QTRY_VERIFY(sentOnTheFirstTurn >= 0);
        QCOMPARE(sentOnTheFirstTurn, int(LocalPictures::SendsPerTurn));
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // The other pictures leave on later turns. The URLs differ in their last two segments
        // ("0/1.jpg", "1/1.jpg"), so they name different files and the total must be exactly one
        // request per picture.
        QCOMPARE(server.requests().size(), Pictures);
    }

    void writesAreReportedInOrderToTheAskingThread()
    {
        const QTemporaryDir root;
        const QString file = root.filePath(u"bonnes_affaires/77_front.jpg"_s);
        // A plain file named "blocker" makes it impossible to create a folder of that name, so the
        // third write below must fail.
        writeFile(root.filePath(u"blocker"_s), "a file where a folder should be");
        QList<std::pair<QString, bool>> results;
        QList<QThread *> threads;
        PictureWriter writer;
        // Builds a callback that keeps its own copy of the name, because the argument is gone by
        // the time the write is reported. The two result lists are held by reference and must
        // outlive the writes.
        const auto report = [&](const QString &name) {
            return [&, name](bool written) {
                results.append({name, written});
                threads.append(QThread::currentThread());
            };
        };
        writer.write(file, "first", report(u"first"_s));
        writer.write(file, "second", report(u"second"_s));
        writer.write(root.filePath(u"blocker/x.jpg"_s), "nowhere", report(u"blocked"_s));
        QTRY_COMPARE(results.size(), 3);
        // The failed write is reported in its turn, after the two that succeeded, with false
        // instead of being dropped.
        QCOMPARE(results, (QList<std::pair<QString, bool>>{
                              {u"first"_s, true}, {u"second"_s, true}, {u"blocked"_s, false}}));
        // The lists are filled without a lock, which is sound only because the callbacks run on
        // the thread that asked.
        QCOMPARE(threads, QList<QThread *>(3, QThread::currentThread()));
        QCOMPARE(fileBytes(file), "second");
        // The writer had to create "bonnes_affaires" itself, and no temporary file may remain
        // beside the picture.
        QCOMPARE(filesUnder(root.path()),
                 (QStringList{u"blocker"_s, u"bonnes_affaires/77_front.jpg"_s}));
    }

    void aWriterThatGoesFinishesItsWrites()
    {
        const QTemporaryDir root;
        int reported = 0;
        {
            // The inner block destroys the writer straight after the twenty calls, before the
            // event loop runs again. The destructor therefore has to finish the queued writes
            // itself.
            PictureWriter writer;
            for (int i = 0; i < 20; ++i) {
                writer.write(root.filePath(u"auto_marques/%1.png"_s.arg(i)),
                             QByteArray(64 * 1024, char('a' + i)), [&](bool) { ++reported; });
            }
        }
        // Each file is filled with its own letter, 'a' for 0 up to 't' for 19, so a lost,
        // shortened or swapped write is noticed.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(fileBytes(root.filePath(u"auto_marques/%1.png"_s.arg(i))),
                     QByteArray(64 * 1024, char('a' + i)));
        }
        // Nobody is left to hear of them.
        QTest::qWait(20);
        // The wait above lets the event loop deliver any report still queued. The counter is
        // declared outside the writer's block, so it still exists if one does arrive.
        QCOMPARE(reported, 0);
    }

    void hostileUrlsTouchNothingOutsideTheFolders_data()
    {
        QTest::addColumn<QString>("path");  // appended to the picture server's address
        QTest::addColumn<bool>("absolute"); // the path is the whole URL
        for (const char *path :
             {"/x/..", "/x/.", "/x/", "/..", "/a\\..\\..\\sentinel.txt", "/..\\..\\sentinel.txt",
              "/../../sentinel.txt", "/x/..%2F..%2Fsentinel.txt", "/%2e%2e/%2e%2e"})
            QTest::newRow(path) << QString::fromLatin1(path) << false;
        for (const char *url : {"", ".", "..", "../..", "/", "\\..\\sentinel.txt"})
            QTest::addRow("whole URL \"%s\"", url) << QString::fromLatin1(url) << true;
    }
    // The disk is judged once, after the last step, so a stray write from a store, a copy or a
    // deletion along the way shows up all the same.
    void hostileUrlsTouchNothingOutsideTheFolders()
    {
        QFETCH(QString, path);
        QFETCH(bool, absolute);
        PictureServer server;
        RecordingGateway gateway;
        StoreFolder folder;
        const QString url = absolute ? path : server.base() + path;
        // Files a wrong name could reach: beside and above the private folder, and in the
        // picture folders under a name no URL of the table derives.
        const QStringList sentinels{
            u"sentinel.txt"_s, u"private/sentinel.txt"_s, u"private/maselection/keep.me"_s,
            u"private/bonnes_affaires/keep.me"_s, u"private/auto_marques/keep.me"_s};
        // Each file holds its own path as its content, so a deletion, an overwrite or a mix-up
        // between them fails the comparison at the end.
        for (const QString &sentinel : sentinels)
            writeFile(folder.root.filePath(sentinel), sentinel.toUtf8());

        Annonce ad;
        ad.id = 1;
        ad.thumb = url;
        ad.images = {Image{0, url, true, false}};
        Marque marque;
        marque.id = 1;
        marque.file_logo = url;

        // The brand cache and a good-deals first fill store the hostile URLs...
        gateway.answer(u"Marques.getAllMarques"_s, listOf(VoMapping::toAmf(marque)));
        gateway.answer(u"BonnesAffaires.getBonnesAffaires"_s, listOf(VoMapping::toAmf(ad)));
        // The second start synchronises with this empty list, so the stored ad is no longer among
        // the good deals and its pictures are due for deletion.
        gateway.answer(u"BonnesAffaires.synchBonnesAffaires"_s, AmfValue::array({}));
        Start first(folder, gateway, 1080);
        first.marques.load();
        QTRY_COMPARE(first.marquesComplete.count(), 1);
        first.deals.load();
        QTRY_COMPARE(first.dealsComplete.count(), 1);
        // The favourite is copied from the good deals' files, so their downloads have to be over
        // before the ad is added to the selection.
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // ...the ad becomes a favourite, copied from the good deals, and is removed again...
        Annonce deal = *first.dealModel.entries()->at(0);
        deal.isBonneAffaire = true;
        first.selection.addNewSelection(deal);
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        first.selection.removeSelection(deal);
        // ...and leaves the good deals, whose pictures are then deleted.
        Start next(folder, gateway);
        next.deals.load();
        QTRY_COMPARE(next.dealsComplete.count(), 1);
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);

        for (const QString &sentinel : sentinels)
            QCOMPARE(fileBytes(folder.root.filePath(sentinel)), sentinel.toUtf8());
        // A URL that names no file in any folder is not even downloaded.
        constexpr std::array folders{Folder::MaSelection, Folder::BonnesAffaires,
                                     Folder::AutoMarques};
        // One folder may accept what another refuses: for "/x/.." the joined name "x_.." is
        // possible while a logo would be "..". The server must stay unasked only when all three
        // refuse.
        const bool named = std::ranges::any_of(
            folders, [&](Folder f) { return folder.pictures.fileOf(f, url).has_value(); });
        if (!named)
            QCOMPARE(server.requests(), QStringList());
        // Exactly one name may follow the folder, without either kind of separator, so a nested
        // file or one placed elsewhere fails the match.
        static const QRegularExpression inAFolder(
            u"^private/(maselection|bonnes_affaires|auto_marques)/[^/\\\\]+$"_s);
        for (const QString &file : filesUnder(folder.writer, folder.root.path())) {
            if (!sentinels.contains(file) && file != "private/velora.db"_L1)
                QVERIFY2(inAFolder.match(file).hasMatch(), qPrintable(file));
        }
    }
};

// No window is needed, but the downloads and the writer's reports depend on the event loop that
// this main provides.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
