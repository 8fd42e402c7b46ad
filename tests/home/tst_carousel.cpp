#include "ui/views/components/ScrollingBonneAnnonces.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// A carousel 300 pixels wide showing good deals, outside any window. The test plays the
/// list's part: it puts the list where a move ends, reports the end and the cards' pictures.
struct Carousel
{
    static constexpr qreal Width = 300;

    /// The deal at `withoutPictures`, if any, has none.
    explicit Carousel(int deals, int withoutPictures = -1)
    {
        view.setSize({Width, 200});
        QList<AnnoncePtr> records;
        for (int i = 0; i < deals; ++i) {
            auto annonce = std::make_shared<Annonce>();
            annonce->id = 100 + i;
            annonce->title = u"Annonce %1"_s.arg(i);
            if (i != withoutPictures)
                annonce->images.append(Image{1, u"http://127.0.0.1:9/photos/%1/1.jpg"_s.arg(i)});
            records.append(annonce);
        }
        list = std::make_shared<AnnonceList>(records);
        view.refresh(list);
    }

    void allPicturesDisplayed()
    {
        for (int i = 0; i < list->size(); ++i)
            view.pictureShown(i);
    }
    /// The move asked for, played to its end; false when none was asked for.
    bool playMove()
    {
        if (!view.isMoving())
            return false;
        view.setScrollPosition(view.moveTarget());
        view.moveFinished();
        return true;
    }
    /// One tick of the auto-scroll timer, and the move it asks for.
    int tick()
    {
        view.autoScrollTick();
        playMove();
        return view.currentIndex();
    }

    ScrollingBonneAnnonces view;
    std::shared_ptr<AnnonceList> list;
};

} // namespace

/// The good-deals carousel's rule, its timers driven by hand: advance, wrap, hold on a card
/// whose picture is not displayed, pause under a finger, make the neighbours once a picture
/// shows.
class TestCarousel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownListStartsTheAutoScroll()
    {
        Carousel c(3);
        QVERIFY(c.view.autoScrollTimer().isActive());
        QCOMPARE(c.view.autoScrollTimer().interval(), 3000);
        QVERIFY(!c.view.autoScrollTimer().isSingleShot());
        QVERIFY(!c.view.resumeTimer().isActive());
        QCOMPARE(c.view.annoncesList(), c.list.get());
    }

    void coveredCarouselStopsUntilItsNextRefresh()
    {
        Carousel c(3);
        c.view.fingerUp();
        c.view.setVisible(false);
        QVERIFY(!c.view.autoScrollTimer().isActive());
        QVERIFY(!c.view.resumeTimer().isActive());
        c.view.setVisible(true);
        c.view.refresh(c.list);
        QVERIFY(c.view.autoScrollTimer().isActive());
    }

    void threeLoadedCardsAdvanceAndWrap()
    {
        Carousel c(3);
        c.allPicturesDisplayed();
        QCOMPARE(c.view.currentIndex(), 0);

        c.view.autoScrollTick();
        QVERIFY(c.view.isMoving());
        QCOMPARE(c.view.moveTarget(), Carousel::Width);
        QCOMPARE(c.view.moveDuration(), 500);
        QVERIFY(!c.view.snapping()); // off while the move plays
        QVERIFY(c.playMove());
        QVERIFY(c.view.snapping());
        QCOMPARE(c.view.currentIndex(), 1);

        QCOMPARE(c.tick(), 2);
        QCOMPARE(c.view.moveTarget(), 2 * Carousel::Width);
        QCOMPARE(c.tick(), 0);
        QCOMPARE(c.view.moveTarget(), 0.);
        QVERIFY(c.view.autoScrollTimer().isActive());
    }

    void oneCardStays()
    {
        Carousel c(1);
        c.allPicturesDisplayed();
        c.view.autoScrollTick();
        QVERIFY(!c.view.isMoving());
        QCOMPARE(c.view.currentIndex(), 0);
        QVERIFY(c.view.autoScrollTimer().isActive());
    }

    void emptyListDoesNothing()
    {
        Carousel c(0);
        c.view.autoScrollTick();
        QVERIFY(!c.view.isMoving());
        QVERIFY(c.view.autoScrollTimer().isActive());
    }

    void cardWithoutItsPictureHoldsTheCarousel()
    {
        Carousel c(3);
        c.view.pictureShown(0);
        QCOMPARE(c.tick(), 1);

        // Card 1 has no picture yet: the carousel stops on it.
        c.view.autoScrollTick();
        QVERIFY(!c.view.isMoving());
        QVERIFY(!c.view.autoScrollTimer().isActive());

        // Another card's picture does not release it.
        c.view.pictureShown(2);
        QVERIFY(!c.view.autoScrollTimer().isActive());

        c.view.pictureShown(1);
        // It moves on at the next tick, a whole period after the picture came.
        QVERIFY(c.view.autoScrollTimer().isActive());
        QVERIFY(!c.view.isMoving());
        QCOMPARE(c.tick(), 2);
    }

    void aNewListStartsWithNoPictureShown()
    {
        Carousel c(2);
        c.allPicturesDisplayed();
        c.view.pictureShown(5); // no such card
        QVERIFY(!c.view.isPictureShown(5));
        c.view.refresh(c.list); // the same list again keeps what it knows
        QVERIFY(c.view.isPictureShown(1));

        Carousel other(2);
        c.view.refresh(other.list);
        QVERIFY(!c.view.isPictureShown(0));
        c.view.autoScrollTick();
        QVERIFY(!c.view.isMoving());
        QVERIFY(!c.view.autoScrollTimer().isActive());
    }

    void cardWithoutPicturesHoldsForGood()
    {
        Carousel c(2, 0);
        c.view.pictureShown(1);
        c.view.autoScrollTick();
        QVERIFY(!c.view.autoScrollTimer().isActive());
        QVERIFY(!c.view.isPictureShown(0));
    }

    void neighboursComeOnceAPictureIsOnTheScreen()
    {
        // Outside a window nothing is drawn: with the first picture.
        Carousel loose(3);
        QVERIFY(!loose.view.neighboursMade());
        loose.view.pictureShown(0);
        QVERIFY(loose.view.neighboursMade());

        // In a window, once the frame that shows it is on the screen.
        QQuickWindow window;
        window.resize(300, 200);
        Carousel shown(3);
        shown.view.setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy made(&shown.view, &AutoScrollingPages::neighboursMadeChanged);
        shown.view.pictureShown(0);
        QVERIFY(!shown.view.neighboursMade());
        QVERIFY(made.wait());
        shown.view.pictureShown(1);
        QTest::qWait(50);
        QCOMPARE(made.count(), 1);
        QVERIFY(shown.view.neighboursMade());
    }

    void fingerStopsItAndItMovesTwoPeriodsAfterTheLift()
    {
        Carousel c(3);
        c.allPicturesDisplayed();
        c.view.setScrollPosition(Carousel::Width); // the user is on card 1
        c.view.autoScrollTick();
        QVERIFY(c.view.isMoving());

        c.view.fingerDown();
        QVERIFY(!c.view.canAutoScroll());
        QVERIFY(!c.view.autoScrollTimer().isActive());
        QVERIFY(!c.view.isMoving()); // the move in play gives way to the finger
        QVERIFY(c.view.snapping());
        c.view.autoScrollTick();
        QVERIFY(!c.view.isMoving());

        c.view.fingerUp();
        QVERIFY(c.view.canAutoScroll());
        QVERIFY(!c.view.autoScrollTimer().isActive());
        QVERIFY(c.view.resumeTimer().isActive());
        QCOMPARE(c.view.resumeTimer().interval(), 3000);
        QVERIFY(c.view.resumeTimer().isSingleShot());

        // First period: the resume timer restarts the auto-scroll's own period.
        c.view.resumeAutoScroll();
        QVERIFY(!c.view.resumeTimer().isActive());
        QVERIFY(c.view.autoScrollTimer().isActive());
        QVERIFY(!c.view.isMoving());
        // Second period: the next move.
        QCOMPARE(c.tick(), 2);
    }

    void aSecondTouchBeforeTheResumeKeepsItStill()
    {
        Carousel c(3);
        c.view.fingerDown();
        c.view.fingerUp();
        c.view.fingerDown();
        QVERIFY(!c.view.resumeTimer().isActive());
        QVERIFY(!c.view.autoScrollTimer().isActive());
    }

    void fingerBeforeTheListIsShownChangesNothing()
    {
        ScrollingBonneAnnonces view;
        view.fingerDown();
        QVERIFY(view.canAutoScroll());
        view.fingerUp();
        QVERIFY(!view.resumeTimer().isActive());
        QVERIFY(!view.autoScrollTimer().isActive());
    }

    void resizeKeepsTheCardInView()
    {
        Carousel c(3);
        c.view.setScrollPosition(2 * Carousel::Width);
        QSignalSpy position(&c.view, &ScrollingBonneAnnonces::positionRequested);
        c.view.setWidth(480);
        QCOMPARE(position.count(), 1);
        QCOMPARE(position.at(0).at(0).toReal(), 960.);
    }

    void choosingACard()
    {
        Carousel c(3);
        QSignalSpy chosen(&c.view, &ScrollingBonneAnnonces::annonceSelected);
        c.view.selectCard(2);
        c.view.selectCard(2);
        c.view.selectCard(3);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(0).at(0).toInt(), 2);
    }
};

QTEST_MAIN(TestCarousel)
#include "tst_carousel.moc"
