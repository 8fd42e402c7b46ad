#include "core/controllers/signals/Signals.h"
#include "core/navigation/NavigatorManager.h"
#include "core/navigation/Overlay.h"
#include "core/navigation/ViewNames.h"
#include "core/platform/BackKey.h"
#include "support/MemoryViewStack.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// A navigator over a memory stack two screens deep, settled, that follows a back key whose
/// default action (leaving the app) is counted.
struct OverlayRig
{
    OverlayRig()
    {
        navigator.gotoView(ViewNames::AnnoncesView);
        QTRY_VERIFY(!navigator.isChanging());
    }

    /// The back key as the shell handles it: a press no overlay took pops the screen.
    void shellPopsOnTheBackKey()
    {
        QObject::connect(&navigator, &NavigatorManager::backKeyOnScreen, &navigator, [this] {
            backKey.suppressDefault();
            navigator.goBack();
        });
    }

    AppSignals s;
    MemoryViewStack stack;
    int appLeft = 0;
    BackKey backKey{[this] { ++appLeft; }};
    NavigatorManager navigator{stack, s, &backKey};
    QSignalSpy backCalled{&s.navigationBackCalledSignal, &Signal::dispatched};
};

} // namespace

/// The overlays over the shown screen: who closes them, in which order, and that back
/// navigation always comes back once they are closed.
class TestOverlays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBackRequestClosesTheOverlayInsteadOfTheScreen_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("closedBy");
        QTest::addColumn<int>("backCalled");
        QTest::addColumn<int>("depth");
        const int back = int(Overlay::ClosedBy::Back);
        const int itself = int(Overlay::ClosedBy::Itself);
        const int gone = int(Overlay::ClosedBy::OwnerGone);
        const int screenChange = int(Overlay::ClosedBy::ScreenChange);
        // The back key never reaches goBack while an overlay is open; the header's goBack
        // does, and still pops nothing.
        QTest::newRow("back key") << false << u"backKey"_s << true << back << 0 << 2;
        QTest::newRow("header back") << false << u"goBack"_s << true << back << 1 << 2;
        QTest::newRow("its own close") << false << u"close"_s << true << itself << 0 << 2;
        QTest::newRow("owner gone") << false << u"owner"_s << true << gone << 0 << 2;
        QTest::newRow("home") << false << u"goHome"_s << true << screenChange << 0 << 1;
        QTest::newRow("another screen") << false << u"gotoView"_s << true << screenChange << 0 << 3;
        QTest::newRow("question, back key") << true << u"backKey"_s << false << -1 << 0 << 2;
        QTest::newRow("question, header back") << true << u"goBack"_s << false << -1 << 1 << 2;
        QTest::newRow("question, answered") << true << u"close"_s << true << itself << 0 << 2;
        QTest::newRow("question, home") << true << u"goHome"_s << true << screenChange << 0 << 1;
    }
    void aBackRequestClosesTheOverlayInsteadOfTheScreen()
    {
        QFETCH(bool, question);
        QFETCH(QString, way);
        QFETCH(bool, closed);
        QFETCH(int, closedBy);
        QFETCH(int, backCalled);
        QFETCH(int, depth);
        OverlayRig rig;
        auto owner = std::make_unique<QObject>();
        QPointer<Overlay> overlay = rig.navigator.openOverlay(
            owner.get(), question ? Overlay::OnBack::Wait : Overlay::OnBack::Close);
        QVERIFY(!rig.navigator.canPopView());
        QList<int> closings;
        connect(overlay, &Overlay::closed, this,
                [&closings](Overlay::ClosedBy by) { closings.append(int(by)); });

        if (way == "backKey"_L1)
            rig.backKey.press();
        else if (way == "goBack"_L1)
            rig.navigator.goBack();
        else if (way == "close"_L1)
            overlay->close();
        else if (way == "owner"_L1)
            owner.reset();
        else if (way == "goHome"_L1)
            rig.navigator.goHome();
        else
            rig.navigator.gotoView(ViewNames::AproposView);

        QCOMPARE(closings, closed ? QList<int>{closedBy} : QList<int>{});
        QCOMPARE(rig.navigator.canPopView(), closed);
        QCOMPARE(rig.backCalled.size(), backCalled);
        QCOMPARE(rig.stack.depth(), depth);
        // The key never leaves the app while an overlay takes it.
        QCOMPARE(rig.appLeft, 0);
        // A closed handle goes by itself.
        if (closed)
            QTRY_VERIFY(!overlay);
    }

    void stackedOverlaysCloseTopFirst()
    {
        OverlayRig rig;
        rig.shellPopsOnTheBackKey();
        QObject screen;
        Overlay *preview = rig.navigator.openOverlay(&screen);
        Overlay *question = rig.navigator.openOverlay(&screen, Overlay::OnBack::Wait);
        Overlay *list = rig.navigator.openOverlay(&screen);
        QCOMPARE(rig.navigator.overlays(), (QList<Overlay *>{preview, question, list}));

        rig.backKey.press();
        QCOMPARE(rig.navigator.overlays(), (QList<Overlay *>{preview, question}));
        // The question waits for its answer, whatever the number of presses.
        rig.backKey.press();
        rig.navigator.goBack();
        QCOMPARE(rig.navigator.overlays(), (QList<Overlay *>{preview, question}));
        question->close();
        rig.backKey.press();
        QVERIFY(rig.navigator.canPopView());
        QCOMPARE(rig.stack.depth(), 2);

        // Then the key pops the screen again.
        rig.backKey.press();
        QCOMPARE(rig.stack.depth(), 1);
        QCOMPARE(rig.appLeft, 0);
    }

    void closingOneBeneathLeavesTheTopOpen()
    {
        OverlayRig rig;
        QObject first;
        auto second = std::make_unique<QObject>();
        rig.navigator.openOverlay(second.get());
        Overlay *top = rig.navigator.openOverlay(&first);
        second.reset();
        QCOMPARE(rig.navigator.overlays(), QList<Overlay *>{top});
        rig.backKey.press();
        QVERIFY(rig.navigator.canPopView());
    }

    /// Whatever order the overlays close in and whoever closes them, none is left holding
    /// the back key: it pops the screen once they are all gone.
    void noOrderOfClosingLocksTheBackKey()
    {
        const QStringList ways{u"backKey"_s, u"goBack"_s, u"close"_s, u"owner"_s};
        for (const QString &firstWay : ways) {
            for (const QString &secondWay : ways) {
                OverlayRig rig;
                rig.shellPopsOnTheBackKey();
                std::unique_ptr<QObject> owners[2]{std::make_unique<QObject>(),
                                                   std::make_unique<QObject>()};
                QPointer<Overlay> overlays[2]{rig.navigator.openOverlay(owners[0].get()),
                                              rig.navigator.openOverlay(owners[1].get())};
                const QString steps[2]{firstWay, secondWay};
                for (int step = 0; step < 2; ++step) {
                    // The top first, then the one beneath.
                    const int at = 1 - step;
                    const QString &way = steps[step];
                    if (way == "backKey"_L1)
                        rig.backKey.press();
                    else if (way == "goBack"_L1)
                        rig.navigator.goBack();
                    else if (way == "close"_L1 && overlays[at])
                        overlays[at]->close();
                    else if (way == "owner"_L1)
                        owners[at].reset();
                }
                const QString row = firstWay + u", then "_s + secondWay;
                QVERIFY2(rig.navigator.canPopView(), qPrintable(row));
                QCOMPARE(rig.stack.depth(), 2);
                rig.backKey.press();
                QVERIFY2(rig.stack.depth() == 1, qPrintable(row));
                QCOMPARE(rig.appLeft, 0);
            }
        }
    }

    void handlesOutliveTheirNavigator()
    {
        QObject owner;
        QPointer<Overlay> overlay;
        {
            OverlayRig rig;
            overlay = rig.navigator.openOverlay(&owner);
        }
        QVERIFY(overlay);
        overlay->close();
        QTRY_VERIFY(!overlay);
    }
};

QTEST_GUILESS_MAIN(TestOverlays)
#include "tst_overlays.moc"
