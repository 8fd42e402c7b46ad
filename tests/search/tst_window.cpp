/*
 * Drives the real search form through taps, drags and keys, and checks both what the screens show
 * and what the gateway process was asked. A test starts its GatewayProcess and then an AppFixture
 * pointed at its URL; only the offline test starts the app first. openForm() brings the form up,
 * and choose(), drag() and search() work it. These look their controls up on the current screen at
 * each call, so they may run only while the search view is on top. Transitions, lists and answers
 * come through the event loop, hence the wait after nearly every step.
 */
#include "core/navigation/NavigatorManager.h"
#include "core/platform/ViewStack.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "support/LoopbackPort.h"
#include "support/Profiles.h"
#include "ui/MainContext.h"
#include "ui/PrixSlider.h"
#include "ui/views/components/AnnoncesContentsMessages.h"
#include "ui/views/components/MobileComboBox.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

// Refers to the plugin class of a statically linked QML module. Nothing else names that class, so
// without this line the linker may drop it and the module's types would be missing at run time.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The screen of C++ class `screen` is on top and no transition runs.
bool settled(const AppFixture &f, const char *screen)
{
    // inherits() compares class names through the meta-object, so the view classes need no include
    // here and a subclass passes too. A misspelt name simply gives false, and the caller's wait
    // runs out.
    return f.currentScreen()->inherits(screen) && f.isSettled();
}

MobileComboBox *box(const AppFixture &f, const QString &name)
{
    // Searches below the current screen only. The result is null when another screen is on top,
    // and a pointer kept across a screen change still belongs to the screen that was left.
    return f.currentScreen()->findChild<MobileComboBox *>(name);
}

PrixSlider *slider(const AppFixture &f)
{
    return f.currentScreen()->findChild<PrixSlider *>(u"budgetSlider"_s);
}

/// Scrolls the form until `item` is wholly in view.
void reveal(const AppFixture &f, QQuickItem *item)
{
    QQuickItem *form = f.currentScreen()->findChild<QQuickItem *>(u"scrollerContainer"_s);
    auto *content = form->property("contentItem").value<QQuickItem *>();
    // Measured against the content item, `top` stays the same however far the form is scrolled, so
    // it can be compared with contentY directly.
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    // The furthest the form can scroll. The lower limit of 0 matters when the content is shorter
    // than the view: std::clamp below must not get an upper bound under its lower one.
    const qreal maxY = std::max(0.0, form->property("contentHeight").toReal() - form->height());
    const qreal y = form->property("contentY").toReal();
    // Moves only when an edge is out of view, and leaves 10 units above the item. With a view 600
    // high at contentY 0, content 1000 high and an item 50 high at 700, the bottom edge 750 is
    // past 600; contentY becomes 690 clamped to 400.
    if (top < y || top + item->height() > y + form->height())
        form->setProperty("contentY", std::clamp(top - 10, 0.0, maxY));
}

/// "125 000 DH" with the no-break spaces the slider writes.
QString dh(const char *text)
{
    // Every space is replaced, the one before DH included. A text with ordinary spaces would look
    // the same in a failure message and still compare unequal.
    return QString::fromUtf8(text).replace(u' ', QChar::Nbsp);
}

} // namespace

/// The search form in the real app, offscreen, against the demo gateway: each choice is a
/// tap on the box and a tap on the row of its list, the budget a drag of each thumb.
class TestSearchForm : public QObject
{
    Q_OBJECT

private:
    static bool openForm(AppFixture &f)
    {
        // Two waits, in this order: formShown is read from the current screen, which is still the
        // one before until the transition ends. The form itself shows only once the gateway has
        // answered, so a test without a gateway cannot use this method.
        f.click(f.item(u"searchBtn"_s));
        return QTest::qWaitFor([&] { return settled(f, "AnnonceSearchView"); }) &&
               QTest::qWaitFor([&] { return f.currentScreen()->property("formShown").toBool(); },
                               AppFixture::Timeout);
    }

    static bool choose(AppFixture &f, const QString &boxName, const QString &label)
    {
        // Gives false, instead of failing on the spot, when the list does not open, the label is
        // not among the rows, or its row is never drawn. Callers therefore wrap the call in
        // QVERIFY.
        MobileComboBox *target = box(f, boxName);
        reveal(f, target);
        f.click(target);
        // The list is found through the fixture by the box's name with "List" added, as
        // marqueCBList for marqueCB. The wait also asks for a height above 0, since a visible list
        // without height has no row to tap.
        QQuickItem *list = f.item(boxName + u"List"_s);
        if (!QTest::qWaitFor([&] { return list && list->isVisible() && list->height() > 0; }))
            return false;
        const qsizetype index = target->rows().indexOf(label);
        if (index < 0)
            return false;
        // A ListView creates items only for rows in or near its view. A row far down has nothing
        // to tap until the list has been positioned on it.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, int(index)),
                                  Q_ARG(int, 2 /* ListView.Center */));
        auto *content = list->property("contentItem").value<QQuickItem *>();
        QQuickItem *row = nullptr;
        // Looks for the drawn row by its text, again and again while the event loop lets the list
        // create its items. Children that are not visible are passed over, as they could not take
        // the tap.
        const bool drawn = QTest::qWaitFor([&] {
            for (QQuickItem *child : content->childItems()) {
                if (child->isVisible() && child->property("text").toString() == label)
                    row = child;
            }
            return row != nullptr;
        });
        if (!drawn)
            return false;
        f.click(row);
        // Waits for the box's state and the list's visibility both, so that the next tap of a test
        // cannot land on a list that is still closing.
        return QTest::qWaitFor([&] { return !target->isListOpen() && !list->isVisible(); });
    }

    /// The middle of a thumb's knob, in the window.
    static QPointF knobCentre(PrixSlider *prix, PrixSlider::Thumb which)
    {
        QQuickItem *thumb =
            prix->findChild<QQuickItem *>(which == PrixSlider::Lower ? u"minPrix"_s : u"maxPrix"_s);
        // The lower knob lies to the left of its thumb item's origin, the upper one to the right.
        // With items 40 wide, the centres are at -40 + 20 = -20 and at 0 + 20 = 20 in each item's
        // own coordinates.
        const qreal knobX = which == PrixSlider::Lower ? -thumb->width() : 0;
        return thumb->mapToScene(QPointF(knobX + thumb->width() / 2, thumb->height() / 2));
    }

    /// Presses a thumb's knob and drags it to where its value is `value`.
    static void drag(AppFixture &f, PrixSlider::Thumb which, double value)
    {
        PrixSlider *prix = slider(f);
        reveal(f, prix);
        // Taken after reveal(), because scrolling the form moves the knob in the window and a
        // centre measured earlier would miss it.
        const QPointF knob = knobCentre(prix, which);
        const qreal from =
            which == PrixSlider::Lower ? prix->lowerPosition() : prix->upperPosition();
        // The drag is relative: the knob's centre is shifted by the distance between the value's
        // place on the track and the thumb's present one. On a track 400 wide with a Range of
        // 500000, 200000 stands at 160, so an upper thumb at 400 goes 240 to the left.
        const QPointF target =
            knob + QPointF(value / PrixSlider::Range * prix->trackWidth() - from, 0);
        QTest::mousePress(f.window(), Qt::LeftButton, {}, knob.toPoint());
        // In a few moves, as a finger goes.
        for (int i = 1; i <= 4; ++i) {
            // Each step adds a quarter of the way, and i = 4 gives the target itself, so the last
            // move and the release agree. Points are rounded to whole pixels; the exact values the
            // tests compare with rely on the slider rounding to the value aimed at.
            const QPointF at = knob + (target - knob) * (i / 4.0);
            QTest::mouseMove(f.window(), QPoint(qRound(at.x()), qRound(at.y())));
        }
        QTest::mouseRelease(f.window(), Qt::LeftButton, {}, target.toPoint());
    }

    // Only taps the button and returns. The caller has to wait for the results view, and for the
    // gateway's call or the rows, before it checks them.
    static void search(AppFixture &f)
    {
        QQuickItem *button = f.currentScreen()->findChild<QQuickItem *>(u"submitSearch"_s);
        reveal(f, button);
        f.click(button);
    }

    // Reads the choices from the screen alone, so it serves both after the back key and after a
    // restart. A failed check leaves only this method: the caller runs on, though the test is
    // already marked as failed.
    static void verifyChoices(AppFixture &f)
    {
        QCOMPARE(box(f, u"marqueCB"_s)->displayText(), u"Peugeot"_s);
        QVERIFY(box(f, u"modeleCB"_s)->isEnabled());
        QCOMPARE(box(f, u"modeleCB"_s)->displayText(), u"Partner"_s);
        QCOMPARE(box(f, u"villeCB"_s)->displayText(), u"Agadir"_s);
        // No energy was picked in the test, and -1 is the index of a box without a choice.
        QCOMPARE(box(f, u"energieCB"_s)->selectedIndex(), -1);
        QCOMPARE(slider(f)->min(), 50000.0);
        QCOMPARE(slider(f)->max(), 200000.0);
        QCOMPARE(slider(f)->findChild<QQuickItem *>(u"mintxt"_s)->property("text").toString(),
                 dh("50 000 DH"));
    }

    /// Both knobs and the four texts of the price range lie inside the window, the values
    /// apart from each other.
    static void verifyInsideTheWindow(AppFixture &f)
    {
        PrixSlider *prix = slider(f);
        // Scene coordinates start at the window's top left corner, so mapped boxes compare
        // directly with this rectangle. Only the left and right edges are checked; the height is
        // left to reveal().
        const QRectF window(QPointF(0, 0), f.window()->size());
        for (const char *name : {"minLabel", "mintxt", "maxtxt", "maxLabel"}) {
            QQuickItem *text = prix->findChild<QQuickItem *>(QString::fromLatin1(name));
            const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
            // The object name is the failure message, so a failure tells which of the four texts
            // sticks out.
            QVERIFY2(window.left() <= box.left() && box.right() <= window.right(), name);
        }
        const auto rightOf = [prix](const char *name) {
            QQuickItem *text = prix->findChild<QQuickItem *>(QString::fromLatin1(name));
            return text->mapToScene(QPointF(text->width(), 0)).x();
        };
        QVERIFY(rightOf("mintxt") <
                prix->findChild<QQuickItem *>(u"maxtxt"_s)->mapToScene(QPointF(0, 0)).x());
        for (const PrixSlider::Thumb which : {PrixSlider::Lower, PrixSlider::Upper}) {
            const QPointF centre = knobCentre(prix, which);
            // Half a knob must fit on either side of its centre: with a thumb 40 wide in a window
            // 320 wide, the centre has to lie between 20 and 300.
            const qreal half = prix->thumbWidth() / 2;
            QVERIFY(centre.x() - half >= window.left() && centre.x() + half <= window.right());
        }
    }

private Q_SLOTS:
    // Qt Test runs init() before each test function and each of its data rows, so the rule holds
    // for all of them.
    void init() { AppFixture::failOnQmlWarnings(); }

    void searchesPagesAndKeepsTheChoices()
    {
        // Declared before the app so that it outlives it. Both starts of the app below talk to
        // this one process, and its list of calls grows through the whole test.
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        // Both starts of the app get this folder. The inner block destroys the first app before
        // the second one opens the same path, so what the second shows must have been saved there.
        QTemporaryDir device;
        {
            AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
            QVERIFY(openForm(f));
            QTRY_VERIFY(!f.item(u"searchBtn"_s)->isEnabled());
            // Without a brand there are no models to choose from, so the box stays disabled until
            // a brand is picked.
            QVERIFY(!box(f, u"modeleCB"_s)->isEnabled());

            // A budget alone has more than a page of results.
            drag(f, PrixSlider::Upper, 200000);
            drag(f, PrixSlider::Lower, 50000);
            QCOMPARE(slider(f)->min(), 50000.0);
            QCOMPARE(slider(f)->max(), 200000.0);
            QCOMPARE(slider(f)->findChild<QQuickItem *>(u"maxtxt"_s)->property("text").toString(),
                     dh("200 000 DH"));
            search(f);
            QTRY_VERIFY(settled(f, "AnnoncesView"));
            QCOMPARE(f.currentScreen()
                         ->findChild<QQuickItem *>(u"titleLabel"_s)
                         ->property("text")
                         .toString(),
                     u"Resultas de votre recherche"_s);
            QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(f.currentScreen()), 25,
                                      AppFixture::Timeout);
            // Bringing the end of the list into view is what makes the app ask for the next page.
            QMetaObject::invokeMethod(AppFixture::annoncesList(f.currentScreen()),
                                      "positionViewAtEnd");
            // More than 26, not more than 25: while the second page is on its way, the loading row
            // alone makes 25 + 1 = 26.
            QTRY_VERIFY_WITH_TIMEOUT(AppFixture::rowCount(f.currentScreen()) > 26,
                                     AppFixture::Timeout);
            QVERIFY(!AppFixture::holdsLoadingRow(f.currentScreen()));
            const QStringList searches = gateway.calls().filter(u"Search.submitSearch"_s);
            // One call for the first page and one for the later page; a third would mean that
            // reaching the end asked more than once.
            QCOMPARE(searches.size(), 2);
            QVERIFY2(searches.at(0).contains(u"{\"budgetMin\":50000,\"budgetMax\":200000}"_s),
                     qPrintable(searches.at(0)));

            // Back on the form, the budget is still chosen; narrow the search down.
            f.pressBackKey();
            QTRY_VERIFY(settled(f, "AnnonceSearchView"));
            QTRY_VERIFY(f.currentScreen()->property("formShown").toBool());
            QCOMPARE(slider(f)->min(), 50000.0);
            QVERIFY(choose(f, u"marqueCB"_s, u"Peugeot"_s));
            QVERIFY(box(f, u"modeleCB"_s)->isEnabled());
            QCOMPARE(box(f, u"modeleCB"_s)->labels(),
                     (QStringList{u"208"_s, u"308"_s, u"3008"_s, u"Partner"_s, u"508"_s}));
            QVERIFY(choose(f, u"modeleCB"_s, u"Partner"_s));
            QVERIFY(choose(f, u"villeCB"_s, u"Agadir"_s));
            search(f);
            QTRY_VERIFY(settled(f, "AnnoncesView"));
            QTRY_COMPARE_WITH_TIMEOUT(AppFixture::rowCount(f.currentScreen()), 2,
                                      AppFixture::Timeout);
            // The brand goes out as a number, the model and the city as text, with ids from the
            // demo gateway's data. last() needs the search to be the latest call of any kind.
            QVERIFY2(gateway.calls().last().contains(
                         u"{\"marque\":2,\"modele\":\"204\",\"ville\":\"6\",\"budgetMin\":50000,"
                         "\"budgetMax\":200000}"_s),
                     qPrintable(gateway.calls().last()));

            f.pressBackKey();
            QTRY_VERIFY(settled(f, "AnnonceSearchView"));
            QTRY_VERIFY(f.currentScreen()->property("formShown").toBool());
            verifyChoices(f);
        }
        // The next start of the app finds them again.
        AppFixture f({u"--gateway"_s, gateway.url().toString()}, device.path());
        QVERIFY(openForm(f));
        verifyChoices(f);
    }

    /// With the slider untouched, the first search asks for every price.
    void theFirstSearchSendsTheWholeRange_data() { addProfileRows(); }
    void theFirstSearchSendsTheWholeRange()
    {
        QFETCH(QStringList, profile);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        // Here a profile is a list of ready command line arguments, added after those for the
        // gateway.
        AppFixture f(QStringList{u"--gateway"_s, gateway.url().toString()} + profile);
        QVERIFY(openForm(f));
        reveal(f, slider(f));
        QCOMPARE(slider(f)->max(), PrixSlider::Range);
        QCOMPARE(slider(f)->findChild<QQuickItem *>(u"maxtxt"_s)->property("text").toString(),
                 dh("500 000 DH"));
        verifyInsideTheWindow(f);
        search(f);
        QTRY_VERIFY(settled(f, "AnnoncesView"));
        QTRY_VERIFY_WITH_TIMEOUT(!gateway.calls().filter(u"Search.submitSearch"_s).isEmpty(),
                                 AppFixture::Timeout);
        const QString sent = gateway.calls().filter(u"Search.submitSearch"_s).first();
        // An untouched slider still sends both bounds, 0 and 500000, rather than leaving them out.
        QVERIFY2(sent.contains(u"{\"budgetMin\":0,\"budgetMax\":500000}"_s), qPrintable(sent));
    }

    /// Turned once the form shows, the slider takes the new width: both thumbs stay on the
    /// screen and a finger still drags each of them; turned back, they stand at their values.
    void aRotationKeepsBothThumbsReachable_data() { addProfileRows(); }
    void aRotationKeepsBothThumbsReachable()
    {
        QFETCH(QStringList, profile);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f(QStringList{u"--gateway"_s, gateway.url().toString()} + profile);
        QVERIFY(openForm(f));
        PrixSlider *prix = slider(f);
        const QSize before = f.window()->size();
        const qreal widthBefore = prix->width();
        f.window()->resize(before.transposed());
        // The layout follows the resize later. A changed slider width is the sign that the form
        // has been laid out for the turned window, and positions read before that would be the old
        // ones.
        QTRY_VERIFY(prix->width() != widthBefore);
        reveal(f, prix);
        // The maximum is still the whole range, so its thumb has to stand at the end of the new
        // track and not at its former pixel position.
        QCOMPARE(prix->upperPosition(), prix->trackWidth());
        verifyInsideTheWindow(f);

        drag(f, PrixSlider::Upper, 300000);
        drag(f, PrixSlider::Lower, 100000);
        QCOMPARE(prix->min(), 100000.0);
        QCOMPARE(prix->max(), 300000.0);

        f.window()->resize(before);
        QTRY_COMPARE(prix->width(), widthBefore);
        reveal(f, prix);
        QCOMPARE(prix->min(), 100000.0);
        // 300000 / 500000 = 0.6 of the track. The position follows from the value that was kept,
        // whatever width the track had when the thumb was dragged.
        QCOMPARE(prix->upperPosition(), prix->trackWidth() * 0.6);
        verifyInsideTheWindow(f);
        drag(f, PrixSlider::Upper, 500000);
        QCOMPARE(prix->max(), 500000.0);
    }

    /// "Toutes les marques" after a brand: the search names no brand and no model, and the
    /// saved query keeps none.
    void allBrandsAfterABrandSendsNone()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QVERIFY(openForm(f));
        QVERIFY(choose(f, u"marqueCB"_s, u"Renault"_s));
        QVERIFY(box(f, u"modeleCB"_s)->isEnabled());
        // Any model will do. One must be chosen so that the return to all brands has something to
        // clear.
        QVERIFY(choose(f, u"modeleCB"_s, box(f, u"modeleCB"_s)->labels().first()));
        QVERIFY(choose(f, u"marqueCB"_s, u"Toutes les marques"_s));
        QCOMPARE(box(f, u"marqueCB"_s)->displayText(), u"Toutes les marques"_s);
        QVERIFY(!box(f, u"modeleCB"_s)->isEnabled());
        search(f);
        QTRY_VERIFY(settled(f, "AnnoncesView"));
        QTRY_VERIFY_WITH_TIMEOUT(!gateway.calls().filter(u"Search.submitSearch"_s).isEmpty(),
                                 AppFixture::Timeout);
        const QString sent = gateway.calls().filter(u"Search.submitSearch"_s).last();
        // The brace right before budgetMin matters: a brand or model key in front of it would
        // break the match.
        QVERIFY2(sent.contains(u"{\"budgetMin\":0,\"budgetMax\":500000}"_s), qPrintable(sent));

        f.pressBackKey();
        QTRY_VERIFY(settled(f, "AnnonceSearchView"));
        QTRY_VERIFY(f.currentScreen()->property("formShown").toBool());
        // "Toutes les marques" is no brand of its own: back on the form the box has the index of
        // one without a choice.
        QCOMPARE(box(f, u"marqueCB"_s)->selectedIndex(), -1);
    }

    void theBackKeyClosesAnOpenListFirst()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QVERIFY(openForm(f));
        MobileComboBox *energie = box(f, u"energieCB"_s);
        f.click(energie);
        QTRY_VERIFY(f.item(u"energieCBList"_s)->isVisible());

        f.pressBackKey();
        // Checked without a wait, as the box counts as closed within the key press; the list
        // itself may take longer to vanish.
        QVERIFY(!energie->isListOpen());
        QTRY_VERIFY(!f.item(u"energieCBList"_s)->isVisible());
        // Gives a wrongly started return to the home screen time to show. Checked at once, the
        // form could pass as settled just because nothing had moved yet.
        QTest::qWait(50);
        QVERIFY(settled(f, "AnnonceSearchView"));

        f.pressBackKey();
        QTRY_VERIFY(settled(f, "HomeView"));
    }

    /// An open list never outlives its screen, nor keeps the back key once it has closed.
    void anOpenListClosesWithItsScreen_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("a tap on the header") << u"header"_s;
        QTest::newRow("the screen goes") << u"screenGoes"_s;
    }
    void anOpenListClosesWithItsScreen()
    {
        QFETCH(QString, closedBy);
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        NavigatorManager &navigator = f.app().context().navigatorManager();
        QVERIFY(openForm(f));
        MobileComboBox *villes = box(f, u"villeCB"_s);
        reveal(f, villes);
        f.click(villes);
        QTRY_VERIFY(f.item(u"villeCBList"_s)->isVisible());
        // While a list is open the navigator refuses to pop the view, which leaves the back key to
        // the list.
        QVERIFY(!navigator.canPopView());

        if (closedBy == "header"_L1) {
            // Beside the list: it closes, and the tap goes no further.
            f.click(f.item(u"backBtn"_s));
            QTRY_VERIFY(!villes->isListOpen());
            QTest::qWait(100);
            QVERIFY(settled(f, "AnnonceSearchView"));
        } else {
            // This pop goes through although canPopView() has just been false, so the screen
            // leaves with its list still open.
            navigator.navigator().pop();
        }
        // The list may be destroyed along with its screen, so a missing item counts as closed too.
        QTRY_VERIFY(!f.item(u"villeCBList"_s) || !f.item(u"villeCBList"_s)->isVisible());
        // The open list must give up its hold on the navigator in both cases; otherwise the home
        // screen would be left with a blocked back key.
        QTRY_VERIFY(navigator.canPopView());
        if (closedBy == "header"_L1) {
            f.pressBackKey();
        }
        QTRY_VERIFY(settled(f, "HomeView"));
        QCOMPARE(f.exitRequests(), 0);
    }

    void keysAndScreenReadersMoveEachThumb()
    {
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        AppFixture f({u"--gateway"_s, gateway.url().toString()});
        QVERIFY(openForm(f));
        PrixSlider *prix = slider(f);
        reveal(f, prix);
        // Set directly, so that the steps below start from round values: 50000 and 200000.
        prix->setMin(50000);
        prix->setMax(200000);
        QQuickItem *lower = prix->findChild<QQuickItem *>(u"minPrix"_s);
        QQuickItem *upper = prix->findChild<QQuickItem *>(u"maxPrix"_s);

        // A tap on the knob gives it the keys.
        f.click(lower->childItems().constLast());
        QVERIFY(lower->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Right);
        // One key press is a step of 5000: 50000 becomes 55000, and two presses to the left then
        // give 45000.
        QCOMPARE(prix->min(), 55000.0);
        QTest::keyClick(f.window(), Qt::Key_Left);
        QTest::keyClick(f.window(), Qt::Key_Left);
        QCOMPARE(prix->min(), 45000.0);
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QVERIFY(upper->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Up);
        QCOMPARE(prix->max(), 205000.0);

        // Each thumb says its value, and steps on a reader's request.
        QAccessibleInterface *minimum = QAccessible::queryAccessibleInterface(lower);
        QVERIFY(minimum);
        QCOMPARE(minimum->role(), QAccessible::Slider);
        QCOMPARE(minimum->text(QAccessible::Name), u"Prix minimum "_s + dh("45 000 DH"));
        QAccessibleInterface *maximum = QAccessible::queryAccessibleInterface(upper);
        QVERIFY(maximum->actionInterface());
        // Asks for the step through the accessibility interface, as a screen reader does. It is
        // the same 5000 as for a key, so 205000 goes back to 200000.
        maximum->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(prix->max(), 200000.0);
        QCOMPARE(maximum->text(QAccessible::Name), u"Prix maximum "_s + dh("200 000 DH"));
        // A box says what it is for and what is chosen.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(box(f, u"villeCB"_s))->text(QAccessible::Name),
            u"Ville : Toutes les villes"_s);
    }

    void withoutTheGatewayATapAsksAgain()
    {
        // The app's gateway is not there yet; it starts later on the same port.
        const quint16 port = unusedLoopbackPort();
        AppFixture f({u"--gateway"_s, u"http://127.0.0.1:%1"_s.arg(port)});
        // openForm() would wait in vain here, since the form does not show before the gateway has
        // answered.
        f.click(f.item(u"searchBtn"_s));
        QTRY_VERIFY(settled(f, "AnnonceSearchView"));
        QQuickItem *messages = f.currentScreen()->findChild<QQuickItem *>(u"messages"_s);
        QVERIFY(messages->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(messages->state(), AnnoncesContentsMessages::NO_INTERNET,
                                  AppFixture::Timeout);
        QVERIFY(!f.currentScreen()->findChild<QQuickItem *>(u"scrollerContainer"_s)->isVisible());

        GatewayProcess gateway;
        QVERIFY2(gateway.start({u"--port"_s, QString::number(port)}),
                 qPrintable(gateway.errorString()));
        // A tap on the screen itself asks again. The state is read right after it, so LOADING has
        // to be set within the tap and not with the answer.
        f.click(f.currentScreen());
        QCOMPARE(messages->state(), AnnoncesContentsMessages::LOADING);
        QTRY_VERIFY_WITH_TIMEOUT(f.currentScreen()->property("formShown").toBool(),
                                 AppFixture::Timeout);
        QVERIFY(!messages->isVisible());
        // Both counts depend on the lists the demo gateway serves and have to change with them.
        QCOMPARE(box(f, u"marqueCB"_s)->labels().size(), 30);
        QCOMPARE(box(f, u"villeCB"_s)->labels().size(), 40);
    }

    /// The form with a list open, taken only when VELORA_SCREENSHOT_DIR names a folder.
    void screenshots_data()
    {
        QTest::addColumn<QStringList>("profile");
        QTest::addColumn<QString>("name");
        QTest::newRow("phone-dpi160") << QStringList{u"phone-dpi160"_s} << u"phone-dpi160"_s;
        QTest::newRow("tablet landscape")
            << QStringList{u"tablet"_s, u"--landscape"_s} << u"tablet-landscape"_s;
    }
    void screenshots()
    {
        QFETCH(QStringList, profile);
        QFETCH(QString, name);
        // Checked before the gateway and the app start, so a run without a folder skips the test
        // at little cost.
        if (AppFixture::screenshotFolder().isEmpty())
            QSKIP("VELORA_SCREENSHOT_DIR is not set");
        GatewayProcess gateway;
        QVERIFY2(gateway.start(), qPrintable(gateway.errorString()));
        // "--profile" is put in front here, so each row's list has to begin with the bare profile
        // name, and further options follow it.
        AppFixture f(QStringList{u"--gateway"_s, gateway.url().toString(), u"--profile"_s} +
                     profile);
        QVERIFY(openForm(f));
        // The splash has gone.
        QTest::qWait(1500);
        QVERIFY(f.screenshot(u"search-"_s + name));
        reveal(f, f.currentScreen()->findChild<QQuickItem *>(u"submitSearch"_s));
        QTest::qWait(100);
        QVERIFY(f.screenshot(u"search-"_s + name + u"-end"_s));
        f.click(box(f, u"villeCB"_s));
        QTRY_VERIFY(f.item(u"villeCBList"_s)->isVisible());
        // Lets the list finish opening, so the picture does not catch it halfway.
        QTest::qWait(300);
        QVERIFY(f.screenshot(u"search-"_s + name + u"-list"_s));
    }
};

// QTEST_MAIN sets up an application with a window system, which the form needs. The moc output is
// included below because a Q_OBJECT class is defined in this source file itself.
QTEST_MAIN(TestSearchForm)
#include "tst_window.moc"
