/*
 * Shows stored or downloaded pictures through the models that a view reads, and follows them from
 * the gateway's answer or a hand-made list to the role's value. A list handed to the picture
 * source has its rows filled from a stored file when it is whole, and otherwise after a download.
 * Tests therefore check three sides together: the role, the file's bytes and the requests the
 * server received. Failures are provoked on the network, in the answer and on the disk, to see
 * when a retry is made and what stays in the folder. Servers and folders are local to each test,
 * so request counts start from zero.
 */
#include "stores/CacheFixture.h"
#include "support/PictureSchemes.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>

namespace {

using Folder = AnnonceUtils::PictureFolder;

/// The picture role of `row`, as a delegate reads it.
template<typename List> QUrl pictureOf(const List &list, int row = 0)
{
    // A role without a value converts to an empty QUrl, which is how the tests recognise a row
    // with no picture yet.
    return list.data(list.index(row), List::PictureRole).toUrl();
}

// The logo's address is left to the caller, so one answer serves both a reachable server and
// addresses that must not be fetched.
AmfValue oneBrand(const QString &fileLogo)
{
    Marque marque;
    marque.id = 3;
    marque.name = u"Dacia"_s;
    marque.file_logo = fileLogo;
    return AmfValue::array({VoMapping::toAmf(marque)});
}

// The front picture comes first and the thumbnail has a file name of its own, so a card showing
// the thumbnail or the back picture would be told apart by its path. Both pictures carry the same
// flag.
AmfValue oneDeal(const QString &base, bool isBonneAffaire)
{
    Annonce deal;
    deal.id = 77;
    deal.title = u"Dacia Logan"_s;
    deal.prix = u"79 000 DH"_s;
    deal.thumb = base + u"/photos/77/thumb.jpg"_s;
    deal.images = {Image{1, base + u"/photos/77/front.jpg"_s, isBonneAffaire, false},
                   Image{2, base + u"/photos/77/back.jpg"_s, isBonneAffaire, false}};
    return AmfValue::array({VoMapping::toAmf(deal)});
}

} // namespace

/// The one source of the stored pictures: the brand and good-deal lists carry each row's
/// picture as a role, from the stored file or once a single download has stored it; failed
/// downloads are tried again; only http and https are fetched; files are whole or absent.
class TestPictureSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The gateway gives the same address in both rows; only the screen width decides whether
    // "1080/" is inserted before the file name.
    void logoRoleFollowsTheStoredFile_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QString>("fetched");
        QTest::newRow("below 1080") << 480 << u"/marques/dacia.png"_s;
        QTest::newRow("1080 or more") << 1080 << u"/marques/1080/dacia.png"_s;
    }
    void logoRoleFollowsTheStoredFile()
    {
        QFETCH(int, screenWidth);
        QFETCH(QString, fetched);
        StoreFolder folder;
        PictureServer server;
        RecordingGateway gateway;
        gateway.answer(u"Marques.getAllMarques"_s,
                       oneBrand(server.base() + u"/marques/dacia.png"_s));
        // Holding the logo back for 300 ms leaves time to see the row without a picture and to
        // attach the signal spy before the file arrives.
        server.pictureDelays.insert(fetched.toLatin1(), 300);
        Start start(folder, gateway, screenWidth);
        start.marques.load();
        QTRY_COMPARE(start.marquesComplete.count(), 1);
        const MarqueList &list = *start.marqueModel.entries();
        // The tester takes a non-const model, hence the cast. It stays attached while the picture
        // arrives and checks that the model keeps to Qt's rules as it changes.
        QAbstractItemModelTester tester(const_cast<MarqueList *>(&list));
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        QCOMPARE(pictureOf(list), QUrl());

        const QString file = folder.file(u"auto_marques/dacia.png"_s);
        QTRY_COMPARE(pictureOf(list), QUrl::fromLocalFile(file));
        QCOMPARE(list.roleNames().value(MarqueList::PictureRole), "logo");
        // The arrival must be announced once, and the third argument of the signal must name the
        // picture role alone, so that a view does not refresh the rest of the row.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{MarqueList::PictureRole});
        // Both resolutions are stored as "dacia.png", so the path cannot tell which was fetched.
        // The bytes are made from the requested path and can.
        QCOMPARE(fileBytes(file), pictureBytes("picture " + fetched.toLatin1()));
        // The store and the list both want the logo: it is fetched once.
        QTest::qWait(100);
        // The pause gives a second request time to reach the server before the list of requests is
        // compared.
        QCOMPARE(server.requests(), QStringList{fetched});
    }

    void cardRoleIsTheFirstPictureWhateverItsFlag_data()
    {
        QTest::addColumn<bool>("isBonneAffaire");
        QTest::newRow("marked as a good-deal picture") << true;
        QTest::newRow("not marked") << false;
    }
    // The expected picture is the same for both values of the flag: a card that searched for a
    // marked picture would stay empty in the second row.
    void cardRoleIsTheFirstPictureWhateverItsFlag()
    {
        QFETCH(bool, isBonneAffaire);
        StoreFolder folder;
        PictureServer server;
        RecordingGateway gateway;
        gateway.answer(u"BonnesAffaires.getBonnesAffaires"_s,
                       oneDeal(server.base(), isBonneAffaire));
        Start start(folder, gateway);
        start.deals.load();
        QTRY_COMPARE(start.dealsComplete.count(), 1);
        const AnnonceList &list = *start.dealModel.entries();
        QTRY_COMPARE(pictureOf(list),
                     QUrl::fromLocalFile(folder.file(u"bonnes_affaires/77_front.jpg"_s)));
        QCOMPARE(list.roleNames().value(AnnonceList::PictureRole), "picture");
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // The thumbnail and each picture, once each.
        QStringList fetched = server.requests();
        // The order in which the three downloads reach the server is not part of the rule, so the
        // paths are sorted before they are compared.
        fetched.sort();
        QCOMPARE(fetched, (QStringList{u"/photos/77/back.jpg"_s, u"/photos/77/front.jpg"_s,
                                       u"/photos/77/thumb.jpg"_s}));
    }

    void storedPictureIsShownAtOnceWithoutANetwork()
    {
        StoreFolder folder;
        const QString file = folder.file(u"auto_marques/dacia.png"_s);
        writePicture(file, "stored logo");
        auto marque = std::make_shared<Marque>();
        // The address refuses connections and has other folders than the stored logo's, but ends
        // in the same "dacia.png". That last segment is enough to find the file.
        marque->file_logo = RawHttpServer::refusedUrl(u"/other/folder/dacia.png"_s).toString();
        auto list = std::make_shared<MarqueList>(MarqueRecords{marque});
        folder.pictures.showIn(list, Folder::AutoMarques, [](const Marque &m) {
            return std::pair{m.file_logo, m.file_logo};
        });
        // Compared without waiting: the role has to be set before showIn returns, so a view never
        // starts with an empty row for a picture that is already stored.
        QCOMPARE(pictureOf(*list), QUrl::fromLocalFile(file));
        QCOMPARE(folder.pictures.pendingDownloads(), 0);
    }

    void failedPictureIsTriedAgainWhenAskedOrWhenTheNetworkIsBack()
    {
        StoreFolder folder;
        RawHttpServer server;
        // The handler reads this flag by reference, so the same server can fail and recover in the
        // middle of the test.
        bool up = false;
        server.handler = [&up](const RawHttpServer::Request &request) {
            // The two logos fail differently: this one loses its connection, which looks like a
            // network that is down, while the next gets a proper answer that holds no picture.
            // Other paths are answered with a picture whatever the flag says.
            if (!up && request.path == "/marques/dacia.png")
                return RawHttpServer::Response{200, {}, RawHttpServer::Ending::DropBeforeAnswer};
            if (!up && request.path == "/marques/kia.png")
                return RawHttpServer::Response{404, "not yet", {}, "text/plain"};
            return RawHttpServer::Response{
                200, pictureBytes("picture " + request.path), {}, "image/png"};
        };
        MarqueRecords marques;
        for (const QString &name : {u"dacia"_s, u"kia"_s}) {
            marques.append(std::make_shared<Marque>());
            marques.last()->file_logo = server.url(u"/marques/"_s + name + u".png"_s).toString();
        }
        auto list = std::make_shared<MarqueList>(marques);
        folder.pictures.showIn(list, Folder::AutoMarques, [](const Marque &m) {
            return std::pair{m.file_logo, m.file_logo};
        });
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        QCOMPARE(pictureOf(*list, 0), QUrl());
        QCOMPARE(pictureOf(*list, 1), QUrl());
        // The failed downloads may leave neither an empty file nor a partial one, only the
        // database.
        QCOMPARE(filesUnder(folder.writer, folder.privateFolder()), QStringList{u"velora.db"_s});

        // The connection was dropped: the next answer that gets through the app's network
        // (here a page, as well a gateway call or another picture) tells that the network is
        // back, and both are fetched again.
        up = true;
        // The reply's content does not matter; what counts is that an answer arrives through the
        // same network manager that the pictures use.
        std::unique_ptr<QNetworkReply> page(
            folder.network.get(QNetworkRequest(server.url(u"/x"_s))));
        QTRY_VERIFY(!pictureOf(*list, 0).isEmpty());
        QTRY_VERIFY(!pictureOf(*list, 1).isEmpty());

        // An answer that is not a picture is asked again when the list is shown again, before
        // any pause is over.
        up = false;
        // Without its file the logo must be downloaded again for the new list, and that download
        // now gets a 404.
        QFile::remove(folder.file(u"auto_marques/kia.png"_s));
        auto again = std::make_shared<MarqueList>(MarqueRecords{marques.at(1)});
        folder.pictures.showIn(again, Folder::AutoMarques, [](const Marque &m) {
            return std::pair{m.file_logo, m.file_logo};
        });
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // This picture succeeds although the flag is down. Since no connection was lost this time,
        // its success is no sign of a returning network and must not cause the 404 to be asked
        // again.
        folder.pictures.download(Folder::AutoMarques,
                                 server.url(u"/marques/opel.png"_s).toString());
        QTRY_VERIFY(QFileInfo::exists(folder.file(u"auto_marques/opel.png"_s)));
        QTest::qWait(50);
        // Still empty after a pause of 50 ms, far below the first planned retry at 2000 ms, so the
        // picture shown later can be credited to retryFailed.
        QCOMPARE(pictureOf(*again), QUrl());
        up = true;
        folder.pictures.retryFailed();
        QTRY_COMPARE(pictureOf(*again),
                     QUrl::fromLocalFile(folder.file(u"auto_marques/kia.png"_s)));
    }

    void aStoredPictureThatIsNotWholeIsFetchedAgain_data()
    {
        QTest::addColumn<QByteArray>("stored");
        const QByteArray png = pictureBytes("a logo");
        QByteArray jpeg;
        // The JPEG is encoded in memory so that a real picture can be cut; half of it has the
        // right beginning but not the end.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
        QTest::newRow("empty") << QByteArray();
        // Dropping 20 bytes takes away the whole 12-byte end chunk of a PNG, while the signature
        // at the start remains.
        QTest::newRow("PNG cut short") << png.left(png.size() - 20);
        QTest::newRow("JPEG cut short") << jpeg.left(jpeg.size() / 2);
        QTest::newRow("not a picture") << QByteArray("<html>erreur</html>");
    }
    void aStoredPictureThatIsNotWholeIsFetchedAgain()
    {
        QFETCH(QByteArray, stored);
        StoreFolder folder;
        PictureServer server;
        const QString file = folder.file(u"auto_marques/dacia.png"_s);
        // The file exists before the list is shown, so its presence alone must not be enough to
        // display it or to skip the download.
        writeFile(file, stored);
        auto marque = std::make_shared<Marque>();
        marque->file_logo = server.base() + u"/marques/dacia.png"_s;
        auto list = std::make_shared<MarqueList>(MarqueRecords{marque});
        folder.pictures.showIn(list, Folder::AutoMarques, [](const Marque &m) {
            return std::pair{m.file_logo, m.file_logo};
        });
        QTRY_COMPARE(pictureOf(*list), QUrl::fromLocalFile(file));
        // One request proves that the stored bytes were rejected, and the next comparison that the
        // download replaced them.
        QCOMPARE(server.requests(), QStringList{u"/marques/dacia.png"_s});
        QCOMPARE(fileBytes(file), pictureBytes("picture /marques/dacia.png"));
    }

    void aFailedPictureIsTriedAgainWhileItsScreenStays()
    {
        StoreFolder folder;
        PictureServer server;
        server.missingPictures = {"/marques/dacia.png", "/marques/kia.png"};
        // The returned pointer is the test's only hold on the list, so the caller decides how long
        // its "screen" exists.
        const auto listOf = [&](const QString &name) {
            auto marque = std::make_shared<Marque>();
            marque->file_logo = server.base() + u"/marques/"_s + name;
            auto list = std::make_shared<MarqueList>(MarqueRecords{marque});
            folder.pictures.showIn(list, Folder::AutoMarques, [](const Marque &m) {
                return std::pair{m.file_logo, m.file_logo};
            });
            return list;
        };
        const QTimer &timer = folder.pictures.retryTimer();

        // A screen whose list has gone waits for nothing: no retry is planned for it.
        listOf(u"kia.png"_s).reset();
        QTRY_COMPARE(server.requests(), QStringList{u"/marques/kia.png"_s});
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        QVERIFY(!timer.isActive());

        // While the list stays, each failure plans the next try after a longer pause.
        const std::shared_ptr<MarqueList> list = listOf(u"dacia.png"_s);
        // The pause doubles from 2000 ms and stops at 60000: after 32000 the next would be 64000,
        // which is capped, and the last round checks that it stays there.
        for (int pause : {2000, 4000, 8000, 16000, 32000, 60000, 60000}) {
            QTRY_VERIFY(timer.isActive());
            QCOMPARE(timer.interval(), pause);
            const qsizetype asked = server.requests().count(u"/marques/dacia.png"_s);
            // Called directly in place of the timer's end, so that the test need not sit through
            // pauses of up to a minute.
            folder.pictures.retryWaited();
            // However often it is asked meanwhile, one download of a picture at a time.
            folder.pictures.retryFailed();
            QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
            // Two retries were asked in a row, but the count may rise by one only: the second call
            // must find the download already under way.
            QCOMPARE(server.requests().count(u"/marques/dacia.png"_s), asked + 1);
        }

        // The server has it again: the next try shows it, and nothing more is planned.
        server.missingPictures.clear();
        // The last failure of the loop has planned one more try, which now meets a server that has
        // the picture.
        QTRY_VERIFY(timer.isActive());
        folder.pictures.retryWaited();
        QTRY_COMPARE(pictureOf(*list),
                     QUrl::fromLocalFile(folder.file(u"auto_marques/dacia.png"_s)));
        QVERIFY(!timer.isActive());
    }

    // The refused schemes come from a shared table, and the address for each is built in the test,
    // since it may depend on the test's own folder.
    void onlyHttpAddressesAreFetched_data() { PictureSchemes::addRefusedRows(); }
    void onlyHttpAddressesAreFetched()
    {
        QFETCH(QString, scheme);
        StoreFolder folder;
        const QString url = PictureSchemes::refusedAddress(scheme, folder.root.path());
        RecordingGateway gateway;
        gateway.answer(u"Marques.getAllMarques"_s, oneBrand(url));
        Start start(folder, gateway);
        start.marques.load();
        QTRY_COMPARE(start.marquesComplete.count(), 1);
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        // A download started late would still have time to leave a file before the folder is
        // listed.
        QTest::qWait(50);
        QCOMPARE(filesUnder(folder.writer, folder.privateFolder()), QStringList{u"velora.db"_s});
        // The brand itself is loaded and keeps its row; only its picture stays empty.
        QCOMPARE(pictureOf(*start.marqueModel.entries()), QUrl());
    }

    void aPictureIsWholeOrAbsent_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("size");
        QTest::newRow("download cut short") << false << 64 * 1024;
        QTest::newRow("disk full while writing") << true << 64 * 1024;
        // Smaller than the file's write buffer: the disk refuses it only as the file closes.
        QTest::newRow("disk full as the file closes") << true << 8 * 1024;
    }
    void aPictureIsWholeOrAbsent()
    {
        QFETCH(bool, diskFull);
        QFETCH(int, size);
        StoreFolder folder;
        // The database file is prepared before the disk fills.
        folder.writer.wait();
        RawHttpServer server;
        const QByteArray picture(size, 'p');
        // One fault at a time: with a full disk the answer is complete, and with a shortened
        // answer the disk has room.
        server.handler = [&](const RawHttpServer::Request &) {
            return RawHttpServer::Response{200, picture,
                                           diskFull ? RawHttpServer::Ending::ContentLength
                                                    : RawHttpServer::Ending::CutShort,
                                           "image/jpeg"};
        };
        const QString file = folder.file(u"bonnes_affaires/77_front.jpg"_s);
        writeFile(file, "the previous picture");
        {
            // The limit of 4096 bytes is below both sizes, 8 KB and 64 KB, so the picture can
            // never fit. It lasts as long as this variable: the block ends before the checks, so
            // that they run without it.
            const std::optional<FileSizeLimit> limit =
                diskFull ? std::make_optional<FileSizeLimit>(4096) : std::nullopt;
            folder.pictures.download(Folder::BonnesAffaires,
                                     server.url(u"/photos/77/front.jpg"_s).toString());
            QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        }
        // The earlier picture survives byte for byte, which rules out writing the new one directly
        // over it.
        QCOMPARE(fileBytes(file), "the previous picture");
        // Just the one name may be listed: a partial file under a temporary name would appear
        // here.
        QCOMPARE(filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)),
                 QStringList{u"77_front.jpg"_s});

        // And a picture that had no file before has none after.
        QFile::remove(file);
        {
            const std::optional<FileSizeLimit> limit =
                diskFull ? std::make_optional<FileSizeLimit>(4096) : std::nullopt;
            folder.pictures.download(Folder::BonnesAffaires,
                                     server.url(u"/photos/77/front.jpg"_s).toString());
            QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        }
        // The folder remains from the first part but must be empty, since without an earlier
        // picture a failure has nothing to keep.
        QCOMPARE(filesUnder(folder.writer, folder.file(u"bonnes_affaires"_s)), QStringList{});
    }
};

// The models, the network and encoding a QImage need an event loop at most, not a window system.
QTEST_GUILESS_MAIN(TestPictureSource)
#include "tst_picturesource.moc"
