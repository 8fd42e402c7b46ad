/*
 * Drives the whole app against a gateway process with nothing but key presses, then checks where
 * the focus lands, whether it is ringed and whether it is in view. One gateway serves every test,
 * while each test builds its own AppFixture and so begins with a fresh app. Helpers at the top
 * find the focused item, press Tab until a wanted item has the focus, and measure the ring from a
 * grabbed picture. After each change of screen the tests wait for the screen's name and then for
 * the app to settle before pressing the next key.
 */
#include "core/models/NewAnnoncesModel.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/ViewNames.h"
#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "ui/MainContext.h"
#include "ui/views/renderers/ListIconItemRenderer.h"
#include "ui/views/skins/AppTheme.h"

#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

// Pulls the statically linked QML module into this binary; without the import its QML types could
// not be loaded.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

// Null while no item of the window has the active focus, so callers that read properties from the
// result first make sure that something is focused.
QQuickItem *focused(const AppFixture &f)
{
    return f.window()->activeFocusItem();
}

/// Presses Tab until `reached` holds for the item with the focus; false after a whole round.
bool tabUntil(const AppFixture &f, const std::function<bool(QQuickItem *)> &reached)
{
    // The bound of 40 stands for a whole round: a screen with more Tab stops than that would need
    // a higher one. Tab is pressed before looking, so an item that already has the focus is found
    // only when the round comes back to it.
    for (int presses = 0; presses < 40; ++presses) {
        QTest::keyClick(f.window(), Qt::Key_Tab);
        if (focused(f) && reached(focused(f)))
            return true;
    }
    return false;
}

// Null gives false, so a lookup that found no item can be passed in directly.
bool named(QQuickItem *item, const QString &name)
{
    return item && item->objectName() == name;
}

// Gives -1 for anything but a list row, null included, as qobject_cast passes null through. That
// lets `rowIndexOf(item) >= 0` serve as the test for being a row.
int rowIndexOf(QQuickItem *item)
{
    auto *row = qobject_cast<ListIconItemRenderer *>(item);
    return row ? row->property("rowIndex").toInt() : -1;
}

/// The ring drawn on `item`: how many pixels of the window inside the item's box have the
/// ring's colour.
int ringPixels(const AppFixture &f, QQuickItem *item)
{
    // The item's box is in scene units and is used directly as pixel positions in the picture, so
    // the count relies on a device pixel ratio of 1.
    const QImage picture = f.window()->grabWindow();
    // Cutting the box to the picture keeps pixel() within range. An item wholly outside the window
    // leaves an empty box, whose bottom lies above its top, and the count stays 0.
    const QRect box = item->mapRectToScene(item->boundingRect()).toAlignedRect() & picture.rect();
    const QRgb ring = AppTheme::focusRing().rgb();
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // The mask drops the alpha byte, so only red, green and blue have to match. The match is
        // exact: blended pixels at the ring's edges do not count, which is why callers ask for
        // more than 0 and not for a set number.
        for (int x = box.left(); x <= box.right(); ++x)
            count += (picture.pixel(x, y) & 0xffffff) == (ring & 0xffffff);
    }
    return count;
}

/// Whether `item` lies whole inside the window's area between header and footer.
bool inView(const AppFixture &f, QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(item->boundingRect());
    const QQuickItem *stack = f.item(u"navigator"_s);
    const QRectF area = stack->mapRectToScene(stack->boundingRect());
    // Half a unit of slack on each side keeps fractional positions from failing an item that sits
    // right at the edge.
    return area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
}

} // namespace

/// The app by keyboard alone, in a real window: every step a key press, the focus always
/// marked and in view, and back where it was after going back.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_gateway.start(), qPrintable(m_gateway.errorString())); }
    // Runs before every test function and every data row, so the rule on QML warnings is set anew
    // each time.
    void init() { AppFixture::failOnQmlWarnings(); }

    void fromHomeToTheContactFormAndBack()
    {
        AppFixture f({u"--gateway"_s, m_gateway.url().toString()});
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);

        // Home: the main menu's first button, ringed, opens the new ads on Return.
        QVERIFY(tabUntil(f, [](QQuickItem *item) { return named(item, u"nouvelles"_s); }));
        QVERIFY(ringPixels(f, focused(f)) > 0);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(ViewNames::AnnoncesView + u'_'),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.app().context().newAnnoncesModel().hasEntries(),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);

        // The list: Tab reaches its first row in view, Down moves on to the third.
        QVERIFY(tabUntil(f, [](QQuickItem *item) { return rowIndexOf(item) >= 0; }));
        // Entering the list by Tab must land on row 0 and not somewhere in the middle.
        QCOMPARE(rowIndexOf(focused(f)), 0);
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Down);
        // Two Downs from row 0 give row 2. The comparison is retried because the focus may follow
        // the key press a little later.
        QTRY_COMPARE(rowIndexOf(focused(f)), 2);
        // The pointer is kept for the way back: the later comparison asks for this very item, so
        // the row has to stay alive while other screens cover the list.
        QQuickItem *third = focused(f);
        QTRY_VERIFY(inView(f, third));
        const QString thirdTitle = third->property("label").toString();
        // The keypad's Enter is a different key code from the Return used on the home screen, so
        // both ways of opening are covered.
        QTest::keyClick(f.window(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(ViewNames::AnnonceDetailsView + u'_'),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        QCOMPARE(f.currentScreen()->property("annonceTitle").toString(), thirdTitle);

        // The details: the contact button below the fold is scrolled to as Tab reaches it.
        QVERIFY(tabUntil(f, [](QQuickItem *item) { return named(item, u"mail"_s); }));
        QQuickItem *contact = focused(f);
        QTRY_VERIFY(inView(f, contact));
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(ViewNames::SendMailView + u'_'),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);

        // Back twice: the focus is on what opened each screen, the row ringed.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(ViewNames::AnnonceDetailsView + u'_'),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        // Compares item identity, not just the name: the details screen must be the same one as
        // before, with its button still focused.
        QCOMPARE(focused(f), contact);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(ViewNames::AnnoncesView + u'_'),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        QCOMPARE(focused(f), third);
        QVERIFY(inView(f, third));
        QTRY_VERIFY(ringPixels(f, third) > 0);
        if (!AppFixture::screenshotFolder().isEmpty())
            QVERIFY(f.screenshot(u"keyboard-back-on-the-row"_s));

        // A tap ends the keyboard's marking.
        f.click(f.item(u"titleLabel"_s));
        // After a click the focus may stay on the row, but no pixel of the ring's colour may
        // remain in its box.
        QTRY_COMPARE(ringPixels(f, third), 0);
    }

    void aTileOrCardByArrowsAndBack_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("opens");
        QTest::newRow("brand grid") << u"marqueCell"_s << ViewNames::AnnoncesView;
        QTest::newRow("good deals") << u"bonneAffaireCard"_s << ViewNames::AnnonceDetailsView;
    }
    void aTileOrCardByArrowsAndBack()
    {
        QFETCH(QString, cell);
        QFETCH(QString, opens);
        AppFixture f({u"--gateway"_s, m_gateway.url().toString()});
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        // The brands and good deals come from the gateway the first time.
        QTRY_VERIFY_WITH_TIMEOUT(f.drawnItem(cell), AppFixture::Timeout);
        QVERIFY(tabUntil(f, [&](QQuickItem *item) { return named(item, cell); }));
        // Tab enters the group of cells at its first one, index 0, and Right then moves to index
        // 1.
        QCOMPARE(focused(f)->property("index").toInt(), 0);
        QTest::keyClick(f.window(), Qt::Key_Right);
        QTRY_COMPARE(focused(f)->property("index").toInt(), 1);
        QQuickItem *second = focused(f);
        QTRY_VERIFY(ringPixels(f, second) > 0);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(opens + u'_'), AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(f.screenName().startsWith(ViewNames::HomeView + u'_'),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        QCOMPARE(focused(f), second);
    }

    void pageDownGoesAViewAtATime()
    {
        AppFixture f({u"--gateway"_s, m_gateway.url().toString()});
        // Goes straight to the list without keys, since only paging inside it is tested here.
        f.app().context().navigatorManager().gotoView(
            ViewNames::AnnoncesView,
            ScreenData::list(u"LES NOUVELLES ANNONCES"_s, u"NOUVELLES_ANNONCES"_s));
        QTRY_VERIFY_WITH_TIMEOUT(f.app().context().newAnnoncesModel().hasEntries(),
                                 AppFixture::Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(f.isSettled(), AppFixture::Timeout);
        QVERIFY(tabUntil(f, [](QQuickItem *item) { return rowIndexOf(item) >= 0; }));
        QQuickItem *list = focused(f);
        // Climbs from the focused row to the view around it. The class is matched by its name
        // because QQuickItemView has no public C++ header.
        while (list && !list->inherits("QQuickItemView"))
            list = list->parentItem();
        QVERIFY(list);
        // The cast cuts off a partly visible row: a view 500 high with rows of 90 gives 5, and
        // Page Down from row 0 must then land on row 5.
        const int rowsInView = int(list->height() / focused(f)->height());
        // With a single row in view, Page Down could not be told from a plain Down.
        QVERIFY(rowsInView > 1);
        QTest::keyClick(f.window(), Qt::Key_PageDown);
        QTRY_COMPARE(rowIndexOf(focused(f)), rowsInView);
        QTRY_VERIFY(inView(f, focused(f)));
        QTest::keyClick(f.window(), Qt::Key_PageUp);
        QTRY_COMPARE(rowIndexOf(focused(f)), 0);
    }

private:
    // Started once in initTestCase and shared by all the tests; it outlives each test's
    // AppFixture.
    GatewayProcess m_gateway;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
