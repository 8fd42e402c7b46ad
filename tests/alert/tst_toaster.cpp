/*
 * Puts toasts into a real Qt Quick scene and steps them through their life by calling the two
 * timeout handlers directly. The first message shown appears at once and later ones wait in a
 * queue. The end of the display time moves the toast to its closed state and starts the fade; the
 * end of the fade removes the item and brings up the next message. The handlers must be called in
 * that order, and a parent item has to be set before show() for anything to be drawn.
 */
#include "alert/AlertFixture.h"

#include "ui/views/components/Messages.h"
#include "ui/views/components/Toaster.h"

#include <QPointer>
#include <QRegularExpression>
#include <QtQml/QQmlExtensionPlugin>

// A statically linked QML plugin has to be imported by name; otherwise the linker may leave it out
// and the engine cannot find its types.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

using namespace Qt::StringLiterals;

namespace {

// Reads the text from the drawn item and not from the toaster's own state, so it proves that the
// message reached the skin. An empty result means no such text item was found.
QString shownText(const Toaster &toaster)
{
    QQuickItem *text = findNamed(toaster.item(), u"toastText"_s);
    return text ? text->property("text").toString() : QString();
}

} // namespace

/// Toasts in an offscreen window, their timers driven by hand.
class TestToaster : public QObject
{
    Q_OBJECT

private slots:
    void queuedToastsShowOneAfterTheOtherInOrder()
    {
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        Toaster toaster(screen.engine, device.utils);
        toaster.setParentItem(screen.content());

        // Three messages in a row: the first is displayed, the other two stay pending in the order
        // they came.
        toaster.show(Messages::ENVOI_EN_COURS);
        toaster.show(Messages::ECHEC_ENVOI);
        toaster.show(Messages::ANNONCE_AJOUTEE);
        QCOMPARE(toaster.state(), u"normal"_s);
        QCOMPARE(shownText(toaster), Messages::ENVOI_EN_COURS);
        QCOMPARE(toaster.pending(),
                 (QList<QString>{Messages::ECHEC_ENVOI, Messages::ANNONCE_AJOUTEE}));
        QVERIFY(toaster.displayTimer().isActive());
        QCOMPARE(toaster.displayTimer().interval(), 2000);

        // Collects what was really on screen, starting with the first toast, for the order check
        // after the loop.
        QStringList shown{shownText(toaster)};
        // Two rounds, one for each pending message.
        for (int i = 0; i < 2; ++i) {
            // Time over: the toast fades out, and the next one waits until it has gone.
            QPointer<QQuickItem> leaving = toaster.item();
            // Stands in for the 2000 ms timer running out, so the test does not have to wait.
            toaster.onDisplayTimeout();
            QCOMPARE(toaster.state(), u"closed"_s);
            QVERIFY(toaster.fadeTimer().isActive());
            QVERIFY(!toaster.displayTimer().isActive());
            // During the fade the item must still be the old one, and the scene must hold just one
            // toast text: the next toast may not be created early and overlap it.
            QCOMPARE(toaster.item(), leaving.data());
            QCOMPARE(
                findItems(screen.content(),
                          [](QQuickItem *item) { return item->objectName() == "toastText"_L1; })
                    .size(),
                1);

            toaster.onFadeTimeout();
            // The old item has to be gone as soon as the handler returns, with no event processing
            // in between.
            QVERIFY(leaving.isNull());
            QCOMPARE(toaster.state(), u"normal"_s);
            QVERIFY(toaster.displayTimer().isActive());
            shown.append(shownText(toaster));
        }
        QCOMPARE(shown, (QStringList{Messages::ENVOI_EN_COURS, Messages::ECHEC_ENVOI,
                                     Messages::ANNONCE_AJOUTEE}));
        QVERIFY(toaster.pending().isEmpty());

        // The last toast leaves with an empty queue, so the same two steps now end in the idle
        // state: no item and no running display timer.
        toaster.onDisplayTimeout();
        toaster.onFadeTimeout();
        QVERIFY(!toaster.isShowing());
        QCOMPARE(toaster.item(), nullptr);
        QVERIFY(!toaster.displayTimer().isActive());

        // Nothing shows: a new toast comes at once.
        toaster.show(Messages::ANNONCE_SUPPRIMEE);
        QCOMPARE(shownText(toaster), Messages::ANNONCE_SUPPRIMEE);
    }

    // A timeout counts only in the state it belongs to. Were the fade end accepted while "un" is
    // still in its normal state, "un" would vanish early and "deux" would leave the queue.
    void staleTimeoutsChangeNothing()
    {
        Device device;
        Screen screen;
        Toaster toaster(screen.engine, device.utils);
        toaster.setParentItem(screen.content());
        // Before any toast, and a fade end while a toast still shows.
        toaster.onDisplayTimeout();
        toaster.onFadeTimeout();
        QVERIFY(!toaster.isShowing());
        toaster.show(u"un"_s);
        toaster.show(u"deux"_s);
        toaster.onFadeTimeout();
        QCOMPARE(toaster.state(), u"normal"_s);
        QCOMPARE(toaster.text(), u"un"_s);
        QCOMPARE(toaster.pending(), QList<QString>{u"deux"_s});
    }

    // The expected centre is half the window width: 240 of 480, then 400 of 800.
    void atTheBottomCentred()
    {
        Device device;
        Screen screen({480, 800});
        QVERIFY(screen.exposed());
        Toaster toaster(screen.engine, device.utils);
        toaster.setParentItem(screen.content());
        toaster.show(Messages::ERREUR_CHARGEMENT_ANNONCES);
        QQuickItem *toast = toaster.item();
        QVERIFY(toast);
        QCOMPARE(sceneCentre(toast).x(), 240.0);
        const QRectF onScreen =
            toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        QVERIFY(onScreen.bottom() < 800);
        // Together with the check above, this places the whole toast within the lowest 200 of the
        // 800 pixels.
        QVERIFY(onScreen.top() > 600);
        QVERIFY(onScreen.width() < 480);
        QVERIFY(findNamed(toast, u"shadow"_s));

        // After a rotation it is still at the bottom, centred.
        screen.window.resize(800, 480);
        // The resize reaches the items through events, so the check retries until the new layout
        // is in place.
        QTRY_COMPARE(sceneCentre(toast).x(), 400.0);
        QVERIFY(toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height())).bottom() <
                480);
    }

    void aLongMessageIsDrawnWholeOnTheNarrowestScreen()
    {
        Device device(320, 160, QSizeF(320, 480));
        Screen screen({320, 480});
        QVERIFY(screen.exposed());
        Toaster toaster(screen.engine, device.utils);
        toaster.setParentItem(screen.content());
        toaster.show(Messages::ANNONCE_NON_AJOUTEE);
        QQuickItem *toast = toaster.item();
        QVERIFY(toast);
        QQuickItem *label = findNamed(toast, u"toastText"_s);
        QVERIFY(label);
        // Waits for the text to be laid out. Exactly two lines are expected at a width of 320, and
        // the message must wrap without being cut short.
        QTRY_COMPARE(label->property("lineCount").toInt(), 2);
        QVERIFY(!label->property("truncated").toBool());
        const QRectF onScreen =
            toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()));
        // Strict comparisons: the toast keeps a gap on both sides and does not fill the screen.
        QVERIFY(onScreen.left() > 0 && onScreen.right() < 320);
        QVERIFY(label->height() <= toast->height());
    }

    // The toast sits in an item of its own under the window's content, so that its parent can be
    // deleted while window and toaster live on.
    void parentGoingAwayWhileAToastShows()
    {
        Device device;
        Screen screen;
        auto *area = new QQuickItem(screen.content());
        area->setSize(screen.content()->size());
        Toaster toaster(screen.engine, device.utils);
        toaster.setParentItem(area);
        toaster.show(u"un"_s);
        toaster.show(u"deux"_s);
        QPointer<QQuickItem> toast = toaster.item();
        QVERIFY(toast);
        // From here on any warning fails the test, including those QML prints when a binding reads
        // a parent that has become null.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        delete area;
        // The queue goes on; with nothing to show over, nothing is drawn.
        toaster.onDisplayTimeout();
        toaster.onFadeTimeout();
        QVERIFY(toast.isNull());
        // The queue moves on independently of drawing: "deux" is the current text although there
        // is no item for it.
        QCOMPARE(toaster.text(), u"deux"_s);
        QCOMPARE(toaster.item(), nullptr);
    }

    void textSizeFollowsTheDevice_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSizeF>("size");
        // The column is qreal, so the rows need literals such as 40.0; a plain 40 would be an int
        // and not match.
        QTest::addColumn<qreal>("textSize");
        QTest::newRow("width1080") << 1080 << 320 << QSizeF(1080, 1920) << 40.0;
        QTest::newRow("tablet") << 600 << 160 << QSizeF(600, 1024) << 23.0;
        QTest::newRow("dpi160") << 320 << 160 << QSizeF(320, 480) << 12.5;
        QTest::newRow("dpi240") << 480 << 240 << QSizeF(480, 800) << 18.0;
        QTest::newRow("dpi320") << 720 << 320 << QSizeF(720, 1280) << 23.0;
    }
    void textSizeFollowsTheDevice()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, densityClass);
        QFETCH(QSizeF, size);
        QFETCH(qreal, textSize);
        Device device(screenWidth, densityClass, size);
        Screen screen(size);
        Toaster toaster(screen.engine, device.utils);
        toaster.setParentItem(screen.content());
        toaster.show(u"texte"_s);
        // The toaster reports the exact size, fractions included, such as 12.5 for the smallest
        // device.
        QCOMPARE(toaster.textSize(), textSize);

        // Qt Quick fonts have whole pixel sizes: the skin draws at the nearest one.
        const QFont font =
            findNamed(toaster.item(), u"toastText"_s)->property("font").value<QFont>();
        // Half a pixel is the largest error rounding can cause: 12.5 may be drawn at 12 or 13, and
        // both are 0.5 away.
        QVERIFY2(qAbs(font.pixelSize() - textSize) <= 0.5,
                 qPrintable(QString::number(font.pixelSize())));
    }
};

// The windows need a GUI application object, which this macro creates before it runs the slots.
QTEST_MAIN(TestToaster)
#include "tst_toaster.moc"
