#include "MainContext.h"
#include "device/ViewStack.h"
#include "support/AppFixture.h"
#include "views/NavigatorManager.h"

#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

/// The navigation shell on the real QML: header, footer, main menu and back key.
class TestShell : public QObject
{
    Q_OBJECT

private:
    static QString screenName(const AppFixture &f)
    {
        return QString::fromLatin1(f.currentScreen()->metaObject()->className());
    }

private Q_SLOTS:
    void startsOnHomeWithHeaderButtonsHidden()
    {
        AppFixture f;
        QVERIFY(screenName(f).startsWith(u"HomeView"_s));
        QVERIFY(!f.item(u"backBtn"_s)->isVisible());
        QVERIFY(!f.item(u"homeBtn"_s)->isVisible());
    }

    void menuPushesAScreenAndHomeReturns()
    {
        AppFixture f;
        f.click(f.item(u"nouvelles"_s));
        QTRY_VERIFY(screenName(f).startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.currentScreen()->property("title").toString(), u"LES NOUVELLES ANNONCES"_s);
        QTRY_VERIFY(f.item(u"backBtn"_s)->isVisible());
        QVERIFY(f.item(u"homeBtn"_s)->isVisible());

        f.click(f.item(u"homeBtn"_s));
        QTRY_VERIFY(screenName(f).startsWith(u"HomeView"_s));
        QTRY_VERIFY(!f.item(u"homeBtn"_s)->isVisible());
    }

    void twoQuickBackPressesPopOneScreen_data()
    {
        QTest::addColumn<bool>("headerButton");
        QTest::newRow("back key") << false;
        QTest::newRow("header back button") << true;
    }
    void twoQuickBackPressesPopOneScreen()
    {
        QFETCH(bool, headerButton);
        AppFixture f;
        ViewStack &stack = f.app().context().navigatorManager().navigator();
        f.click(f.item(u"nouvelles"_s));
        QTRY_COMPARE(stack.depth(), 2);
        f.click(f.item(u"searchBtn"_s));
        QTRY_COMPARE(stack.depth(), 3);
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());

        for (int i = 0; i < 2; ++i) {
            if (headerButton)
                f.click(f.item(u"backBtn"_s));
            else
                f.pressBackKey();
        }
        QTRY_COMPARE(stack.depth(), 2);
        QTRY_VERIFY(!f.item(u"navigator"_s)->property("busy").toBool());
        QTest::qWait(100);
        QCOMPARE(stack.depth(), 2);
        QVERIFY(screenName(f).startsWith(u"AnnoncesView"_s));
        QCOMPARE(f.exitRequests(), 0);
    }

    void footerButtonOfTheShownScreenIsDimmed()
    {
        AppFixture f;
        QQuickItem *search = f.item(u"searchBtn"_s);
        QQuickItem *favoris = f.item(u"favorisBtn"_s);
        QVERIFY(search->isEnabled());
        QCOMPARE(search->opacity(), 1.0);

        f.click(favoris);
        QTRY_VERIFY(!favoris->isEnabled());
        QCOMPARE(favoris->opacity(), 0.5);
        QVERIFY(search->isEnabled());
        QCOMPARE(search->opacity(), 1.0);

        f.click(search);
        QTRY_VERIFY(!search->isEnabled());
        QVERIFY(favoris->isEnabled());
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
