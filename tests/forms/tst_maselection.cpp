/*
 * Runs the favourites screen against a real store, a recorded navigation stack and recorded
 * analytics, all held by one rig per test. A test puts ads into the store, calls show() to get a
 * view filled from it, and then acts on the view as taps would. What follows is read from the
 * stack, the data handed to the next screen and the analytics texts. The store has to be changed
 * before show(), because a view already shown is not expected to follow it.
 */
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "core/services/MaSelectionService.h"
#include "core/services/VeloraTracker.h"
#include "forms/StoredScreenRig.h"
#include "stores/CacheFixture.h"
#include "support/MemoryViewStack.h"
#include "support/RecordingAnalytics.h"
#include "ui/views/MaSelectionView.h"
#include "ui/views/mediators/MaSelectionViewMediator.h"

#include <QAbstractItemModelTester>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The thumbnail lies under `base`, so the caller decides whether it can be downloaded: the tests
// pass either an unreachable address or that of a running PictureServer.
AnnoncePtr ad(int id, const QString &base)
{
    auto a = std::make_shared<Annonce>();
    a->id = id;
    a->title = u"Annonce "_s + QString::number(id);
    a->detailPreview = u"<font size=\"16\">Annonce</font>"_s;
    a->thumb = base + u"/photos/"_s + QString::number(id) + u"/thumb.jpg"_s;
    return a;
}

using SelectionRig = StoredScreenRig<MaSelectionView, MaSelectionViewMediator, MaSelectionService>;

} // namespace

/// The favourites screen and its mediator, no window: the list or the message, read afresh
/// each time, the row icons, and the choice of a favourite.
class TestMaSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends QStandardPaths to separate locations, so the tests do not touch the user's
    // own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theListOrTheMessage()
    {
        SelectionRig rig;
        const QString base = unreachableBase();
        MaSelectionView &empty = rig.show();
        QVERIFY(empty.isMsgShown());
        QVERIFY(!empty.annoncesList());

        rig.store.addNewSelection(*ad(5, base));
        rig.store.addNewSelection(*ad(3, base));
        MaSelectionView &view = rig.show();
        QVERIFY(!view.isMsgShown());
        QAbstractItemModelTester tester(view.annoncesList());
        QCOMPARE(view.annoncesList()->rowCount(), 2);
        // In stored order: the last one added is the last row.
        QCOMPARE(view.shownList()->at(0)->id, 5);
        QCOMPARE(view.shownList()->at(1)->id, 3);
        // ad() never sets this flag, so it has to have been set on the way through the store.
        QVERIFY(view.shownList()->at(1)->isFavoris);

        // Removed on the details screen, gone when the screen shows again.
        rig.store.removeSelection(*ad(5, base));
        QCOMPARE(rig.show().annoncesList()->rowCount(), 1);
        rig.store.removeSelection(*ad(3, base));
        QVERIFY(rig.show().isMsgShown());
        // Four page views for the four calls of show(), the ones that displayed only the message
        // included.
        QTRY_COMPARE(rig.analytics.texts().filter(u"::maSelection"_s),
                     QStringList(4, u"/AND240::maSelection"_s));
    }

    void choosingAFavouriteOpensItsDetails()
    {
        SelectionRig rig;
        const QString base = unreachableBase();
        rig.store.addNewSelection(*ad(5, base));
        rig.store.addNewSelection(*ad(1042, base));
        MaSelectionView &view = rig.show();
        view.selectRow(1);
        QCOMPARE(rig.stack.names(),
                 (QStringList{ViewNames::HomeView, ViewNames::AnnonceDetailsView}));
        // Compares the pointers: the details screen receives the very object the list holds, not a
        // copy.
        QCOMPARE(rig.stack.lastData.annonce, view.shownList()->at(1));
        QVERIFY(rig.stack.lastData.annonce->isFavoris);
        // Tapped again while the details come: the selection has not changed, nothing more.
        view.selectRow(1);
        // Row 7 does not exist in a list of two and is ignored. The single analytics entry below
        // confirms that neither extra tap counted.
        view.selectRow(7);
        QCOMPARE(rig.stack.depth(), 2);
        QTRY_COMPARE(rig.analytics.texts().filter(u"maSelection "_s),
                     QStringList{u"maSelection selection-annonce annonce_id 1042"_s});
    }

    void choosingTwoOrThreeToCompare_data()
    {
        QTest::addColumn<int>("favourites");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("one is not enough") << 3 << QList<int>{1} << QList<int>{1};
        QTest::newRow("two in tap order") << 3 << QList<int>{2, 0} << QList<int>{2, 0};
        // Taps toggle: 0 and 1 are chosen, then 0 is taken out, which leaves only 1.
        QTest::newRow("a second tap takes it out") << 3 << QList<int>{0, 1, 0} << QList<int>{1};
        // Three is the limit. The fourth tap neither replaces an earlier choice nor clears the
        // selection.
        QTest::newRow("a fourth is refused") << 5 << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 2};
        // With three favourites the valid rows are 0 to 2, so -1 and 3 are ignored and only 1
        // remains.
        QTest::newRow("rows that are not") << 3 << QList<int>{-1, 3, 1} << QList<int>{1};
    }
    void choosingTwoOrThreeToCompare()
    {
        QFETCH(int, favourites);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, chosen);
        SelectionRig rig;
        const QString base = unreachableBase();
        for (int id = 1; id <= favourites; ++id)
            rig.store.addNewSelection(*ad(id, base));
        MaSelectionView &view = rig.show();
        QVERIFY(view.isCompareOffered());
        // Not choosing yet: nothing to compare.
        view.compare();
        // Back ends choosing, not the screen.
        view.setChoosing(true);
        view.tapRow(0);
        // Choosing is known to the navigator as an overlay, and going back closes the overlay
        // first. The depth stays at 1 and the chosen rows are forgotten.
        rig.navigator.goBack();
        QVERIFY(!view.isChoosing());
        QVERIFY(view.chosenRows().isEmpty());
        QCOMPARE(rig.stack.depth(), 1);
        QVERIFY(rig.navigator.overlays().isEmpty());
        view.setChoosing(true);
        // Exactly one overlay, although choosing has been started for the second time: ending it
        // removed the first one.
        QCOMPARE(rig.navigator.overlays().size(), 1);
        for (int row : taps)
            view.tapRow(row);
        QCOMPARE(view.chosenRows(), chosen);
        // While choosing, a tap opens nothing.
        QCOMPARE(rig.stack.depth(), 1);
        view.compare();
        // Below two ads compare() does nothing, and there is no comparison screen left to look at.
        if (chosen.size() < 2) {
            QVERIFY(!view.canCompare());
            QCOMPARE(rig.stack.depth(), 1);
            return;
        }
        QCOMPARE(rig.stack.names().last(), ViewNames::CompareView);
        QCOMPARE(rig.stack.lastData.annonces.size(), chosen.size());
        // The ads arrive in the order of the taps, not of the list: for the taps 2, 0 the first
        // one compared is row 2.
        for (qsizetype i = 0; i < chosen.size(); ++i)
            QCOMPARE(rig.stack.lastData.annonces[i], view.shownList()->at(chosen[i]));
        QTRY_COMPARE(rig.analytics.texts().filter(u"comparer"_s),
                     QStringList{u"maSelection comparer-annonces nombre %1"_s.arg(chosen.size())});
        // The comparison ended choosing: taps open again.
        QVERIFY(!view.isChoosing());
        QVERIFY(rig.navigator.overlays().isEmpty());
        // The change to the comparison screen has to be over before the next tap, which asks for
        // another one.
        QTRY_VERIFY(!rig.navigator.isChanging());
        view.tapRow(0);
        QCOMPARE(rig.stack.names().last(), ViewNames::AnnonceDetailsView);
    }

    void oneFavouriteOffersNoComparison()
    {
        SelectionRig rig;
        rig.store.addNewSelection(*ad(1, unreachableBase()));
        MaSelectionView &view = rig.show();
        QVERIFY(!view.isCompareOffered());
        // With a single favourite the mode itself is refused, not just the button hidden.
        view.setChoosing(true);
        QVERIFY(!view.isChoosing());
    }

    void rowIconsComeFromTheFavouritesFolder()
    {
        // Declared before the rig and therefore destroyed after it, so the server outlives all
        // downloads the rig may start.
        PictureServer server;
        SelectionRig rig;
        const QString base = server.base();
        const AnnoncePtr neverStored = ad(1002, base);
        AnnoncePtr notWeb = ad(1003, base);
        notWeb->thumb = u"file:///etc/passwd"_s;
        for (const AnnoncePtr &favourite : {ad(1001, base), neverStored, notWeb})
            rig.store.addNewSelection(*favourite);
        // A download still running could write the file again after it has been removed below.
        QTRY_COMPARE(rig.folder.pictures.pendingDownloads(), 0);
        // Makes the second ad one whose stored picture is lost, although the ad itself is still a
        // favourite.
        QFile::remove(rig.folder.file(u"maselection/1002_thumb.jpg"_s));
        MaSelectionView &view = rig.show();
        const auto icon = [&view](int row) {
            return view.annoncesList()->index(row, 0).data(AnnonceList::PictureRole).toUrl();
        };

        const QUrl local = icon(0);
        QCOMPARE(local, QUrl::fromLocalFile(rig.folder.file(u"maselection/1001_thumb.jpg"_s)));
        QVERIFY(QFile::exists(local.toLocalFile()));
        // No copy: the remote thumbnail itself, which the screen does not store.
        QCOMPARE(icon(1), QUrl(neverStored->thumb));
        // Asking for the icon must not start a download, so the missing file stays missing.
        QCOMPARE(rig.folder.pictures.pendingDownloads(), 0);
        QVERIFY(!QFile::exists(rig.folder.file(u"maselection/1002_thumb.jpg"_s)));
        // A thumbnail that is not a web address gives no icon at all, so a local path in an ad is
        // never displayed.
        QCOMPARE(icon(2), QUrl());
    }

    void sizesOfTheSizeClass_data()
    {
        QTest::addColumn<int>("sizeClass");
        QTest::addColumn<qreal>("heading");
        QTest::addColumn<QSize>("icon");
        QTest::newRow("width1080") << int(SizeClass::Width1080) << 35.0 << QSize(223, 154);
        QTest::newRow("tablet") << int(SizeClass::Tablet) << 23.0 << QSize(123, 85);
        QTest::newRow("dpi160") << int(SizeClass::Dpi160) << 12.5 << QSize(83, 45);
        QTest::newRow("dpi240") << int(SizeClass::Dpi240) << 18.0 << QSize(103, 65);
        QTest::newRow("dpi320") << int(SizeClass::Dpi320) << 23.0 << QSize(123, 85);
    }
    void sizesOfTheSizeClass()
    {
        QFETCH(int, sizeClass);
        MaSelectionView view;
        view.setSizeClass(sizeClass);
        QTEST(view.headingTextSize(), "heading");
        QTEST(QSize(view.iconWidth(), view.iconHeight()), "icon");
    }
};

QTEST_MAIN(TestMaSelection)
#include "tst_maselection.moc"
