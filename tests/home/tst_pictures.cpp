/*
 * Drives brand cells and good-deal cards against a storage folder and a loopback picture server.
 * Each test builds a PictureRig, then a Cell or Card that gives its view the rig's folder, feeds
 * it a one-entry list and attaches a renderer to index 0. The renderer's pictureSource() is
 * compared with the expected local file, while the server's request log tells whether the network
 * was used. A file written before the Cell or Card is built counts as already stored; one that
 * appears later comes from a download.
 */
#include "stores/StoreFixture.h"
#include "support/RawHttpServer.h"
#include "views/components/AutoMarque.h"
#include "views/components/ScrollingBonneAnnonces.h"
#include "views/renderers/BonneAffaireCardRenderer.h"
#include "views/renderers/MarqueCellRenderer.h"

#include <QSignalSpy>

namespace {

/// Picture files of a storage folder and a picture server on loopback that answers every
/// path under /photos/ and /marques/ with bytes naming the path, and 404 elsewhere.
struct PictureRig
{
    PictureRig()
    {
        server.handler = [](const RawHttpServer::Request &request) {
            if (request.path.startsWith("/photos/") || request.path.startsWith("/marques/"))
                return RawHttpServer::Response{200, "picture " + request.path, {}, "image/png"};
            return RawHttpServer::Response{404, "not found", {}, "text/plain"};
        };
    }
    QString url(const QString &path) const { return server.url(path).toString(); }
    // Keeps the order and the repeats of the request log, so comparing with a one-element list
    // also proves that no second request had arrived by then.
    QStringList paths() const
    {
        QStringList all;
        for (const RawHttpServer::Request &request : server.requests)
            all.append(QString::fromLatin1(request.path));
        return all;
    }

    StoreFolder folder;
    RawHttpServer server;
};

// The id 77 agrees with the 77 folder in the URLs the tests pass, and the expected local names
// begin with 77_. An empty source gives a deal with no picture at all, not a picture without an
// address.
AnnoncePtr dealWithPicture(const QString &source, bool isBonneAffaire)
{
    auto annonce = std::make_shared<Annonce>();
    annonce->id = 77;
    annonce->title = u"Dacia Logan"_s;
    annonce->prix = u"79 000 DH"_s;
    if (!source.isEmpty())
        annonce->images.append(Image{1, source, isBonneAffaire, false});
    return annonce;
}

} // namespace

/// The pictures of the brand cells and the good-deal cards: from the local folder when the
/// file is there, else downloaded, stored by the naming rule and shown from the stored file.
class TestPictures : public QObject
{
    Q_OBJECT

    struct Cell
    {
        // The folder and the resolution are set before the list, so both are in place when the
        // cell is attached. The grid keeps working with the rig's folder by pointer, so a test
        // must declare its rig before the Cell, which is then destroyed first.
        Cell(PictureRig &rig, const QString &fileLogo, bool highResolution)
        {
            auto marque = std::make_shared<Marque>();
            marque->id = 3;
            marque->name = u"Dacia"_s;
            marque->file_logo = fileLogo;
            grid.setPictures(&rig.folder.pictures);
            grid.setHighResolutionLogos(highResolution);
            grid.refresh(std::make_shared<MarqueList>(MarqueRecords{marque}));
            cell.setGrid(&grid);
            cell.setIndex(0);
        }
        // Declared before the cell because members are destroyed in reverse order: the cell goes
        // while the grid it points to still exists.
        AutoMarque grid;
        MarqueCellRenderer cell;
    };

    struct Card
    {
        // Same order as in Cell: folder, then list, then the card on index 0, the only entry. The
        // rig must outlive the Card here too.
        Card(PictureRig &rig, const AnnoncePtr &deal)
        {
            carousel.setPictures(&rig.folder.pictures);
            carousel.refresh(std::make_shared<AnnonceList>(AnnonceRecords{deal}));
            card.setCarousel(&carousel);
            card.setIndex(0);
        }
        ScrollingBonneAnnonces carousel;
        BonneAffaireCardRenderer card;
    };

private Q_SLOTS:
    // The brand's URL is /marques/dacia.png in both rows; fetched is the path the server should
    // see. At high resolution a 1080 folder goes in before the file name, giving
    // /marques/1080/dacia.png.
    void logoIsDownloadedStoredAndShownFromTheFile_data()
    {
        QTest::addColumn<bool>("highResolution");
        QTest::addColumn<QString>("fetched");
        QTest::newRow("below 1080") << false << u"/marques/dacia.png"_s;
        QTest::newRow("1080 or more") << true << u"/marques/1080/dacia.png"_s;
    }
    // Both resolutions are stored under the one name auto_marques/dacia.png, so only the request
    // path and the bytes of the file tell which picture was fetched.
    void logoIsDownloadedStoredAndShownFromTheFile()
    {
        QFETCH(bool, highResolution);
        QFETCH(QString, fetched);
        PictureRig rig;
        Cell c(rig, rig.url(u"/marques/dacia.png"_s), highResolution);
        const QString file = rig.folder.file(u"auto_marques/dacia.png"_s);
        // Nothing is stored yet and the download needs the event loop, which first runs in the
        // QTRY_COMPARE below.
        QVERIFY(c.cell.pictureSource().isEmpty());
        QTRY_COMPARE(c.cell.pictureSource(), QUrl::fromLocalFile(file));
        QCOMPARE(rig.paths(), QStringList{fetched});
        QCOMPARE(fileBytes(file), "picture " + fetched.toLatin1());
    }

    void storedLogoIsShownWithoutANetwork()
    {
        PictureRig rig;
        const QString file = rig.folder.file(u"auto_marques/dacia.png"_s);
        writeFile(file, "stored logo");
        // The server would answer this path with 404. The stored logo is found by the file name
        // dacia.png alone, whatever the URL's folder and even with high resolution on.
        Cell c(rig, rig.url(u"/some/other/folder/dacia.png"_s), true);
        QCOMPARE(c.cell.pictureSource(), QUrl::fromLocalFile(file));
        // Runs the event loop so that an unwanted request could reach the server; without the wait
        // the log would be empty in either case.
        QTest::qWait(50);
        QVERIFY(rig.server.requests.isEmpty());
    }

    void failedLogoLeavesTheCellBlank()
    {
        PictureRig rig;
        Cell c(rig, rig.url(u"/missing/dacia.png"_s), false);
        // Waits for the request first, then 100 ms more for the 404 to be handled; checking at
        // once would find a blank cell even if the error text were stored later.
        QTRY_COMPARE(rig.server.requests.size(), 1);
        QTest::qWait(100);
        QVERIFY(c.cell.pictureSource().isEmpty());
        QCOMPARE(filesUnder(rig.folder.privateFolder()), QStringList{});
    }

    void cellChoosesItsBrand()
    {
        PictureRig rig;
        Cell c(rig, rig.url(u"/marques/dacia.png"_s), false);
        QSignalSpy chosen(&c.grid, &AutoMarque::marqueSelected);
        c.cell.choose();
        QCOMPARE(chosen.count(), 1);
        // The signal carries the cell's index, 0, and not the brand's id, which is 3.
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);
    }

    void cardShowsItsDealAndItsStoredPicture_data()
    {
        QTest::addColumn<bool>("isBonneAffaire");
        QTest::newRow("marked as a good-deal picture") << true;
        // The card reads the good-deals folder whatever the flags say.
        QTest::newRow("not marked") << false;
    }
    void cardShowsItsDealAndItsStoredPicture()
    {
        QFETCH(bool, isBonneAffaire);
        PictureRig rig;
        const QString file = rig.folder.file(u"bonnes_affaires/77_front.jpg"_s);
        writeFile(file, "stored picture");
        Card c(rig, dealWithPicture(rig.url(u"/photos/77/front.jpg"_s), isBonneAffaire));
        QCOMPARE(c.card.title(), u"Dacia Logan"_s);
        QCOMPARE(c.card.prix(), u"79 000 DH"_s);
        QCOMPARE(c.card.pictureSource(), QUrl::fromLocalFile(file));
        // Having a source is not enough: the card counts as loaded only once pictureDisplayed() is
        // called, which the test does in place of a view.
        QVERIFY(!c.card.isImgLoaded());

        QSignalSpy events(&c.card, &BonneAffaireCardRenderer::annoncesEvent);
        c.card.pictureDisplayed();
        QVERIFY(c.card.isImgLoaded());
        QCOMPARE(events.count(), 1);
        QTest::qWait(50);
        QVERIFY(rig.server.requests.isEmpty());
    }

    void missingCardPictureIsStoredThenShown()
    {
        PictureRig rig;
        // The last folder and the file name of the URL are joined in the stored name:
        // /photos/77/2.jpg becomes 77_2.jpg.
        Card c(rig, dealWithPicture(rig.url(u"/photos/77/2.jpg"_s), true));
        const QString file = rig.folder.file(u"bonnes_affaires/77_2.jpg"_s);
        QVERIFY(c.card.pictureSource().isEmpty());
        QTRY_COMPARE(c.card.pictureSource(), QUrl::fromLocalFile(file));
        QCOMPARE(fileBytes(file), QByteArray("picture /photos/77/2.jpg"));
    }

    void failedCardPictureKeepsTheCardLoading()
    {
        PictureRig rig;
        Card c(rig, dealWithPicture(rig.url(u"/nothing/77/2.jpg"_s), true));
        QTRY_COMPARE(rig.server.requests.size(), 1);
        QTest::qWait(100);
        QVERIFY(c.card.pictureSource().isEmpty());
        // With no picture source the call must change nothing, so a failed download cannot pass
        // for a displayed picture.
        c.card.pictureDisplayed();
        QVERIFY(!c.card.isImgLoaded());
    }

    void pictureWithoutASafeLocalNameComesFromTheNetwork()
    {
        PictureRig rig;
        // The literal holds a single backslash, so the name after /photos/77/ is ..\front.jpg,
        // which on Windows would lead out of the folder if used as a file name.
        const QString url = rig.url(u"/photos/77/"_s) + u"..\\front.jpg"_s;
        Card c(rig, dealWithPicture(url, true));
        QCOMPARE(c.card.pictureSource(), QUrl(url));
        QTest::qWait(50);
        // The card only hands out the URL as its source; it neither fetches the picture itself nor
        // stores a file for it.
        QVERIFY(rig.server.requests.isEmpty());
        QCOMPARE(filesUnder(rig.folder.privateFolder()), QStringList{});
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
