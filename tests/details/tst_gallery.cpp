/*
 * Drives the picture gallery, its cells and the full-screen preview straight from C++, calling by
 * hand what timers, animations and gestures would call, so that no test waits for a scroll period.
 * Pictures start as Image records; AnnoncePictureSource settles for each whether it is read from a
 * store folder or from its web address, and the resulting ImageList is handed to the gallery and
 * the preview through refresh(). Word comes back the other way: a cell reports its picture
 * displayed, and the gallery holds its automatic scroll until then. Tests that write or download
 * copies make a store folder of their own, so no copy reaches another case.
 */
#include "core/services/AnnoncePictureSource.h"
#include "stores/StoreFixture.h"
#include "support/PictureSchemes.h"
#include "support/RawHttpServer.h"
#include "ui/views/AnnonceDetailsView.h"
#include "ui/views/components/ImageFullInteractivePreview.h"
#include "ui/views/components/ScrollingAnnonceImages.h"
#include "ui/views/renderers/AnnonceImageItemRenderer.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

using Folder = AnnonceUtils::PictureFolder;
using FlagOrder = AnnoncePictureSource::FlagOrder;

/// The gallery's movement with its timers' handlers driven by hand, where each picture is
/// read from, and the preview's zoom.
class TestGallery : public QObject
{
    Q_OBJECT

private:
    // Ids and file names count from 1 while rows count from 0: row 1 of a list holds 2.jpg. With
    // neither flag set, the list hands out the address as it is, so the tests can compare against
    // it without any picture being served.
    static QList<Image> images(int count)
    {
        QList<Image> list;
        for (int k = 1; k <= count; ++k)
            list.append(Image{k, u"http://127.0.0.1:9/photos/7/%1.jpg"_s.arg(k), false, false});
        return list;
    }
    /// `count` pictures flagged for no folder, as the picture source hands them over.
    std::shared_ptr<ImageList> pictures(int count)
    {
        return AnnoncePictureSource::listOf(m_folder.pictures, images(count),
                                            FlagOrder::BonneAffaireFirst);
    }

    // Shared by the slots that call pictures(), as QtTest runs them all on one object. Nothing is
    // copied into it, since those pictures carry no flag.
    StoreFolder m_folder;

private Q_SLOTS:
    void movesOnHoldsAndPauses()
    {
        ScrollingAnnonceImages gallery;
        // The width is the length of one page, from which the move targets below follow.
        gallery.setSize({300, 200});
        gallery.refresh(pictures(3));
        QVERIFY(gallery.autoScrollTimer().isActive());
        QCOMPARE(gallery.autoScrollTimer().interval(), 3000);

        // The first picture is still loading: the gallery holds until it is displayed, and
        // moves on a whole period later.
        gallery.autoScrollTick();
        QVERIFY(!gallery.isMoving());
        QVERIFY(!gallery.autoScrollTimer().isActive());
        gallery.pictureShown(0);
        QVERIFY(gallery.autoScrollTimer().isActive());

        // The other two are reported ahead, or the ticks in the loop would hold as the first one
        // did.
        gallery.pictureShown(1);
        gallery.pictureShown(2);
        // Page number times the width of 300: 1 x 300, 2 x 300, then from the last page back to 0.
        for (const qreal target : {300.0, 600.0, 0.0}) {
            gallery.autoScrollTick();
            QVERIFY(gallery.isMoving());
            QVERIFY(!gallery.snapping());
            QCOMPARE(gallery.moveTarget(), target);
            QCOMPARE(gallery.moveDuration(), 500);
            // The test stands in for the animation: it brings the scroll to its target, then
            // reports the end. Snapping is off during the move, so that it does not compete with
            // it, and must be back on afterwards for a finger's scroll.
            gallery.setScrollPosition(target);
            gallery.moveFinished();
            QVERIFY(gallery.snapping());
        }

        // A finger stops it; once lifted, the resume period comes before a full period.
        gallery.fingerDown();
        QVERIFY(!gallery.canAutoScroll());
        QVERIFY(!gallery.autoScrollTimer().isActive());
        // A tick that still arrives while the finger is down must start nothing.
        gallery.autoScrollTick();
        QVERIFY(!gallery.isMoving());
        gallery.fingerUp();
        QVERIFY(gallery.resumeTimer().isActive());
        QCOMPARE(gallery.resumeTimer().interval(), 3000);
        QVERIFY(!gallery.autoScrollTimer().isActive());
        // Called in place of the resume timer's timeout. It only starts the automatic timer, so
        // the next move comes 3000 + 3000 = 6000 ms after the finger lifts.
        gallery.resumeAutoScroll();
        QVERIFY(gallery.autoScrollTimer().isActive());
        QVERIFY(!gallery.resumeTimer().isActive());
    }

    void selectionOpensAndClears()
    {
        ScrollingAnnonceImages gallery;
        gallery.refresh(pictures(3));
        QSignalSpy selected(&gallery, &ScrollingAnnonceImages::selectedIndexChanged);
        gallery.select(5); // no such picture
        QCOMPARE(gallery.selectedIndex(), -1);
        gallery.select(2);
        QCOMPARE(gallery.selectedIndex(), 2);
        gallery.clearSelection();
        gallery.select(2);
        // The changes are -1 to 2, 2 to -1 and -1 to 2; the refused select(5) signals nothing.
        // Clearing in between is what makes choosing the same picture again a change.
        QCOMPARE(selected.count(), 3);
    }

    /// Where a picture is read from, by its flags and whether its copy is there.
    void pictureSource_data()
    {
        QTest::addColumn<bool>("bonneAffaire");
        QTest::addColumn<bool>("favoris");
        QTest::addColumn<int>("order");
        // An empty storedIn means no copy is written beforehand; an empty expectedFolder means the
        // web address itself is expected.
        QTest::addColumn<QString>("storedIn");
        QTest::addColumn<QString>("expectedFolder");
        const int cells = int(FlagOrder::BonneAffaireFirst);
        const int single = int(FlagOrder::FavorisFirst);
        QTest::newRow("good deal, copy there")
            << true << false << cells << u"bonnes_affaires"_s << u"bonnes_affaires"_s;
        QTest::newRow("good deal, copy missing")
            << true << false << cells << QString() << u"bonnes_affaires"_s;
        QTest::newRow("both flags, a cell")
            << true << true << cells << u"bonnes_affaires"_s << u"bonnes_affaires"_s;
        // Same flags as the row above: only the order differs, and it alone decides which folder
        // wins.
        QTest::newRow("both flags, the single picture")
            << true << true << single << u"maselection"_s << u"maselection"_s;
        QTest::newRow("favourite, copy missing")
            << false << true << cells << QString() << u"maselection"_s;
        // A copy lies in the good deals folder all the same, to show that without a flag it is not
        // looked for.
        QTest::newRow("no flag") << false << false << cells << u"bonnes_affaires"_s << QString();
    }
    void pictureSource()
    {
        QFETCH(bool, bonneAffaire);
        QFETCH(bool, favoris);
        QFETCH(int, order);
        QFETCH(QString, storedIn);
        QFETCH(QString, expectedFolder);
        StoreFolder folder;
        RawHttpServer server;
        // The bytes served differ from those written as "stored", so the file's content tells
        // later which way it came.
        server.handler = [](const RawHttpServer::Request &) {
            return RawHttpServer::Response{200, pictureBytes("downloaded"),
                                           RawHttpServer::Ending::ContentLength, "image/jpeg"};
        };
        const Image image{1, server.url(u"/photos/7/front.jpg"_s).toString(), bonneAffaire,
                          favoris};
        // The copy's name joins the last two parts of the address: /photos/7/front.jpg becomes
        // 7_front.jpg.
        if (!storedIn.isEmpty())
            writePicture(folder.file(storedIn + u"/7_front.jpg"_s), "stored");

        const std::shared_ptr<ImageList> list =
            AnnoncePictureSource::listOf(folder.pictures, {image}, FlagOrder(order));
        QAbstractItemModelTester tester(list.get());
        // Set up before the event loop runs again, so a download begun by listOf() cannot land and
        // be announced unseen.
        QSignalSpy announced(list.get(), &QAbstractItemModel::dataChanged);
        if (expectedFolder.isEmpty()) {
            QCOMPARE(list->pictureAt(0), QUrl(image.source));
        } else {
            const QString file = folder.file(expectedFolder + u"/7_front.jpg"_s);
            // Holds at once when the copy was there; otherwise the wait runs the event loop until
            // the download has landed.
            QTRY_COMPARE(list->pictureAt(0), QUrl::fromLocalFile(file));
            QCOMPARE(fileBytes(file), pictureBytes(storedIn.isEmpty() ? "downloaded" : "stored"));
        }
        // A copy there is read with no network; a missing one is downloaded once, and its
        // row announces the picture when it lands.
        const bool downloads = !expectedFolder.isEmpty() && storedIn.isEmpty();
        // Only the two "copy missing" rows expect one request and one announcement; the others
        // expect none.
        QCOMPARE(server.requests.size(), downloads ? 1 : 0);
        QCOMPARE(announced.size(), downloads ? 1 : 0);
        QCOMPARE(list->index(0).data(ImageList::PictureRole).toUrl(), list->pictureAt(0));

        AnnoncePictureRenderer cell;
        cell.setPictureSource(list->pictureAt(0));
        // Having a source is not being loaded: the cell counts as loaded only once the picture is
        // reported displayed.
        QVERIFY(!cell.isImgLoaded());
        cell.pictureDisplayed();
        QVERIFY(cell.isImgLoaded());
    }

    /// The details screen's pictures: a single one by its record's flags, favourites first;
    /// the gallery's by each picture's flags, good deals first.
    void theDetailsPicturesFollowTheirFlags_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("recordBonneAffaire");
        QTest::addColumn<bool>("recordFavoris");
        QTest::addColumn<QString>("expectedFolder");
        QTest::newRow("single, both record flags") << 1 << true << true << u"maselection"_s;
        QTest::newRow("single, good deal") << 1 << true << false << u"bonnes_affaires"_s;
        // The picture's own flags are both set and both copies exist, yet the web address is
        // expected: for a single picture only the record's flags count.
        QTest::newRow("single, no record flag") << 1 << false << false << QString();
        // The reverse: with two pictures the record's flag is ignored, and each picture's flags
        // lead to the good deals first.
        QTest::newRow("gallery, record favourite") << 2 << false << true << u"bonnes_affaires"_s;
    }
    void theDetailsPicturesFollowTheirFlags()
    {
        QFETCH(int, count);
        QFETCH(bool, recordBonneAffaire);
        QFETCH(bool, recordFavoris);
        QFETCH(QString, expectedFolder);
        StoreFolder folder;
        Annonce annonce;
        annonce.isBonneAffaire = recordBonneAffaire;
        annonce.isFavoris = recordFavoris;
        // Each picture flagged for both folders, whose copies are there.
        for (int k = 1; k <= count; ++k) {
            annonce.images.append(
                Image{k, u"http://127.0.0.1:9/photos/7/%1.jpg"_s.arg(k), true, true});
            // Copies in both folders mean a wrong choice shows as a wrong path, not as a download.
            for (const QString &stored : {u"bonnes_affaires"_s, u"maselection"_s})
                writePicture(folder.file(stored + u"/7_%1.jpg"_s.arg(k)), "stored");
        }
        const std::shared_ptr<ImageList> list =
            AnnoncePictureSource::ofAnnonce(folder.pictures, annonce);
        QAbstractItemModelTester tester(list.get());
        QCOMPARE(list->size(), count);
        for (int k = 0; k < count; ++k) {
            // Files are numbered from 1: row 0 is read from 7_1.jpg.
            QCOMPARE(list->pictureAt(k), expectedFolder.isEmpty()
                                             ? QUrl(annonce.images.at(k).source)
                                             : QUrl::fromLocalFile(folder.file(
                                                   expectedFolder + u"/7_%1.jpg"_s.arg(k + 1))));
        }
    }

    /// An address that is not http or https reaches no screen: not the gallery, the single
    /// picture nor the preview, whichever way it would be read.
    void onlyWebAddressesAreShown_data() { PictureSchemes::addRefusedRows(); }
    void onlyWebAddressesAreShown()
    {
        QFETCH(QString, scheme);
        StoreFolder folder;
        const QString address = PictureSchemes::refusedAddress(scheme, folder.root.path());
        Annonce single;
        single.images = {Image{1, address, false, false}};
        Annonce several;
        // One picture for each way of reading: directly, through the good deals folder and through
        // the favourites folder.
        several.images = {Image{1, address, false, false}, Image{2, address, true, false},
                          Image{3, address, false, true}};

        AnnonceDetailsView details;
        // Declared after the details view, so it is destroyed before it.
        AnnoncePictureRenderer picture(&details);
        details.setAnnonceImg(&picture);
        ScreenData data;
        data.annonce = std::make_shared<Annonce>(single);
        details.setScreenData(data);
        const std::shared_ptr<ImageList> one =
            AnnoncePictureSource::ofAnnonce(folder.pictures, single);
        details.fill(one);
        QCOMPARE(details.annonceImgSource(), QUrl());

        ImageFullInteractivePreview preview;
        auto *fullScreen = new ScrollableAnnoncesFullImagesPreview(&preview);
        preview.setScrollingAnnonces(fullScreen);
        preview.refresh(one, 0);
        QCOMPARE(preview.imgSource(), QUrl());

        ScrollingAnnonceImages gallery;
        const std::shared_ptr<ImageList> three =
            AnnoncePictureSource::ofAnnonce(folder.pictures, several);
        gallery.refresh(three);
        preview.refresh(three, 1);
        // A download wrongly begun must have ended before the folder is listed, or its file could
        // appear after the check.
        QTRY_COMPARE(folder.pictures.pendingDownloads(), 0);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(gallery.pictures()->index(row, 0).data(ImageList::PictureRole).toUrl(),
                     QUrl());
            QCOMPARE(fullScreen->pictures()->index(row, 0).data(ImageList::PictureRole).toUrl(),
                     QUrl());
        }
        QStringList copied = filesUnder(folder.writer, folder.privateFolder());
        // The store's database is expected there; anything else would be a copied picture.
        copied.removeAll(u"velora.db"_s);
        QCOMPARE(copied, QStringList());
    }

    void aCellTellsTheGalleryItsPictureIsShown()
    {
        ScrollingAnnonceImages gallery;
        gallery.refresh(pictures(2));
        AnnonceImageItemRenderer cell;
        cell.setGallery(&gallery);
        cell.setIndex(1);
        cell.setPictureSource(gallery.pictures()->index(1, 0).data(ImageList::PictureRole).toUrl());
        QCOMPARE(cell.pictureSource(), QUrl(images(2).at(1).source));
        // Giving the cell its source does not tell the gallery anything yet; only the display
        // report does, under the cell's index.
        QVERIFY(!gallery.isPictureShown(1));
        cell.pictureDisplayed();
        QVERIFY(gallery.isPictureShown(1));
    }

    // Pages are 400 wide, so the page changes at 200. A scroll of 1000 is 2.5 pages, held to the
    // last index, 2; -300 is held to 0.
    void previewPageFollowsTheScroll()
    {
        ImageFullInteractivePreview preview;
        preview.setSize({400, 800});
        auto *gallery = new ScrollableAnnoncesFullImagesPreview(&preview);
        gallery->setSize({400, 800});
        preview.setScrollingAnnonces(gallery);
        preview.refresh(pictures(3), 0);

        // The page shown is the one covering most of the screen, never one past the ends.
        gallery->setScrollPosition(199);
        QCOMPARE(gallery->currentIndex(), 0);
        gallery->setScrollPosition(200);
        QCOMPARE(gallery->currentIndex(), 1);
        gallery->setScrollPosition(1000);
        QCOMPARE(gallery->currentIndex(), 2);
        gallery->setScrollPosition(-300);
        QCOMPARE(gallery->currentIndex(), 0);
    }

    void zoomStaysWithinItsLimits()
    {
        ImageFullInteractivePreview preview;
        preview.setSize({400, 800});
        auto *gallery = new ScrollableAnnoncesFullImagesPreview(&preview);
        preview.setScrollingAnnonces(gallery);
        preview.refresh(pictures(3), 1);
        QCOMPARE(gallery->currentIndex(), 1);
        // The picture's size at rest, from which the limits of panning are worked out.
        preview.setPictureSize({400, 300});

        // At rest a drag does not move the picture.
        preview.panBy(50, 50);
        QCOMPARE(QPointF(preview.panX(), preview.panY()), QPointF());

        preview.pinchStarted();
        // Both pinches are centred on the middle of the 400 x 800 screen. Factors far beyond
        // either end give exactly MaxZoom and 1.0, the size at rest.
        preview.pinchTo(10, {200, 400});
        QCOMPARE(preview.zoom(), ImageFullInteractivePreview::MaxZoom);
        preview.pinchTo(0.01, {200, 400});
        QCOMPARE(preview.zoom(), 1.0);
        QVERIFY(!preview.isZoomed());

        // A double tap zooms in about the point tapped; the picture never leaves the screen's
        // edges: 800 wide at 2x over 400 pans 200 either way, 600 high over 800 not at all.
        preview.doubleTapped({300, 400});
        QCOMPARE(preview.zoom(), ImageFullInteractivePreview::DoubleTapZoom);
        // The tap is 100 right of the centre at 200. At 2x that point would lie 200 from it, so a
        // pan of -100 puts it back under the finger.
        QCOMPARE(preview.panX(), -100.0);
        preview.panBy(-1000, 1000);
        // -100 - 1000 is held to -200, which is (800 - 400) / 2; the height leaves no room, so the
        // 1000 downwards is dropped.
        QCOMPARE(QPointF(preview.panX(), preview.panY()), QPointF(-200, 0));

        // Another page shows its picture at rest.
        gallery->setCurrentIndex(2);
        // The preview follows its gallery's page: a zoom or pan kept over would apply to a picture
        // it was not made for.
        QCOMPARE(preview.zoom(), 1.0);
        QCOMPARE(QPointF(preview.panX(), preview.panY()), QPointF());

        preview.doubleTapped({200, 400});
        // The second double tap undoes the first.
        preview.doubleTapped({200, 400});
        QVERIFY(!preview.isZoomed());

        // One picture is shown on its own.
        preview.refresh(pictures(1), 0);
        QVERIFY(!preview.isGalleryShown());
        QCOMPARE(preview.imgSource(), QUrl(images(1).first().source));
    }
};

// The class is declared in this source file, so what moc generates for it has to be included
// below, after the declaration.
QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
