#include "support/AppFixture.h"
#include "support/GatewayProcess.h"
#include "ui/MainContext.h"
#include "ui/views/components/AutoMarque.h"
#include "ui/views/components/BonneAffaire.h"
#include "ui/views/components/SplashScreen.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(VeloraPlugin)

namespace {

/// The brands that the grid of a start shows.
int brandCount(const AutoMarque *grid)
{
    return grid->marqueList() ? grid->marqueList()->rowCount() : 0;
}

/// The picture item of a splash, while it has one.
QQuickItem *splashPicture(const SplashScreen *splash)
{
    for (QQuickItem *child : splash->childItems()) {
        if (auto *item = child->property("item").value<QQuickItem *>())
            return item;
    }
    return nullptr;
}

/// The texts drawn under `item`, at any depth.
int textsUnder(const QQuickItem *item)
{
    int texts = 0;
    for (const QQuickItem *child : item->childItems())
        texts += int(child->inherits("QQuickText")) + textsUnder(child);
    return texts;
}

} // namespace

/// The splash shows while the app starts and no longer: it is gone as soon as the home
/// screen shows what the stores hold or its loading state, whatever the gateway is doing.
class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goesAsSoonAsTheHomeScreenIsReady()
    {
        // Both starts on the same device.
        const QTemporaryDir device;
        // The first start, with a slow gateway: both panels load, the splash is gone.
        {
            GatewayProcess slow;
            QVERIFY2(slow.start({u"--latency"_s, u"1500"_s}), qPrintable(slow.errorString()));
            AppFixture f({u"--gateway"_s, slow.url().toString()}, device.path());
            // A first start: the screens wait for the renderer's warm-up frame.
            QVERIFY(!f.app().context().hadStoredData());
            const auto *splash = f.window()->findChild<SplashScreen *>();
            const auto *grid = qobject_cast<AutoMarque *>(f.item(u"carousel"_s));
            const auto *deals = qobject_cast<BonneAffaire *>(f.item(u"headList"_s));
            QVERIFY(splash && splash->isGone());
            QVERIFY(!splash->isVisible());
            QVERIFY(splash->isWarming());
            QCOMPARE(textsUnder(splash), 1);
            QCOMPARE(grid->messagesState(), u"loading"_s);
            QCOMPARE(deals->messagesState(), u"loading"_s);
            QTRY_COMPARE_WITH_TIMEOUT(brandCount(grid), 30, AppFixture::Timeout);
            QTRY_VERIFY_WITH_TIMEOUT(deals->messagesState().isEmpty(), AppFixture::Timeout);
        }

        // The second start, with a gateway far slower still: the stored brands are in the
        // grid as soon as the screens are built (the home's first frame shows them), the
        // good deals wait for their synchronisation, and the splash is gone at once.
        GatewayProcess slower;
        QVERIFY2(slower.start({u"--latency"_s, u"10000"_s}), qPrintable(slower.errorString()));
        const std::optional<AppOptions> options =
            AppOptions::parse({u"velora-mobile"_s, u"--data-dir"_s, device.path(), u"--gateway"_s,
                               slower.url().toString()},
                              nullptr);
        QVERIFY(options);
        VeloraMobile app(*options);
        // Not a first start: the screens are built while the first frame is drawn, and the
        // home's frame comes next, with no warm-up frame before it.
        QVERIFY(app.context().hadStoredData());
        int brandsWhenBuilt = -1;
        connect(&app, &VeloraMobile::screensBuilt, this, [&app, &brandsWhenBuilt] {
            brandsWhenBuilt = brandCount(app.window()->findChild<AutoMarque *>(u"carousel"_s));
        });
        QVERIFY(app.start());
        const auto *splash = app.window()->findChild<SplashScreen *>();
        QTRY_VERIFY_WITH_TIMEOUT(app.hasScreens(), AppFixture::Timeout);
        QCOMPARE(brandsWhenBuilt, 30);
        const auto *grid = app.window()->findChild<AutoMarque *>(u"carousel"_s);
        QVERIFY(splash->isGone());
        QVERIFY(!splash->isWarming());
        // Nothing of the warm-up frame was made: no text laid out, no picture read for it.
        QCOMPARE(textsUnder(splash), 0);
        QCOMPARE(grid->messagesState(), QString());
        QCOMPARE(app.window()->findChild<BonneAffaire *>(u"headList"_s)->messagesState(),
                 u"loading"_s);
        QVERIFY(!splashPicture(splash));
    }

    void fadesOnceShownThenHoldsNoPicture()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQuickWindow window;
        window.resize(480, 800);
        QQmlComponent component(&engine, QUrl(u"qrc:/Velora/views/components/SplashScreen.qml"_s));
        std::unique_ptr<SplashScreen> splash(qobject_cast<SplashScreen *>(component.create()));
        QVERIFY2(splash, qPrintable(component.errorString()));
        splash->setParentItem(window.contentItem());
        splash->setSize(window.size());
        QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The picture is decoded to cover the screen, not at the 1080-pixel width it is made for.
        QTRY_VERIFY_WITH_TIMEOUT(splashPicture(splash.get()) &&
                                     splashPicture(splash.get())->property("status").toInt() == 1,
                                 AppFixture::Timeout);
        QCOMPARE(splashPicture(splash.get())->implicitWidth(), 480);
        // A frame shows the picture.
        frames.clear();
        window.update();
        QTRY_VERIFY(!frames.isEmpty());
        QVERIFY(!splash->isGone());

        splash->dismiss();
        QVERIFY(splash->isFading());
        QVERIFY(splash->isVisible());
        QTRY_VERIFY(splash->isGone());
        QVERIFY(!splash->isVisible());
        QVERIFY(!splashPicture(splash.get()));
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
