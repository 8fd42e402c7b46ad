/*
 * Shows real dialogs through Alerts over a window and works them with clicks and keys, checking
 * their buttons, sizes, place, modality and removal. Each test builds a Device for the measures, a
 * Screen with the QML engine and window, and then an Alerts on top of both. What show() returns is
 * wrapped in a Shown, which follows the dialog by guarded pointers, so a test can still ask about
 * it after it is gone. Opening and closing take time, so tests wait for opened() before pressing
 * anything, and in most cases wait for the pointer to become null after a button press.
 */
#include "alert/AlertFixture.h"

#include "core/platform/BackKey.h"
#include "ui/views/components/Alerts.h"
#include "ui/views/components/Messages.h"

#include <QPointer>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>

// Makes the statically linked QML module, and with it the dialog's skin, available to the engine.
Q_IMPORT_QML_PLUGIN(VeloraPlugin)

using namespace Qt::StringLiterals;

namespace {

using Alert = SkinnableAlert;

/// A dialog on the display: its popup's item and what it shows.
struct Shown
{
    // The popup is read once, here. A null alert, as show() returns when there is no parent, gives
    // a null popup, and item() and opened() then answer null and false.
    explicit Shown(Alert *alert) : alert(alert), popup(alert ? alert->popup() : nullptr) {}

    QQuickItem *item() const { return alert ? alert->popupItem() : nullptr; }
    // `opened` becomes true only once the popup's enter transition has finished, which is why the
    // tests poll this after show().
    bool opened() const { return popup && popup->property("opened").toBool(); }
    /// The buttons of the bar, left to right.
    QList<QQuickItem *> buttons() const
    {
        // The search runs in tree order, which need not be the order on the display, so the result
        // is sorted by x. As x is relative to the parent, this relies on the buttons sharing one.
        QList<QQuickItem *> found = findItems(item(), [](QQuickItem *candidate) {
            return candidate->inherits("QQuickAbstractButton");
        });
        std::ranges::sort(found, {}, [](QQuickItem *button) { return button->x(); });
        return found;
    }
    QStringList labels() const
    {
        QStringList labels;
        for (QQuickItem *button : buttons())
            labels.append(button->property("text").toString());
        return labels;
    }

    // Both pointers turn null by themselves when their object is deleted; the tests read this as
    // the dialog being gone.
    QPointer<Alert> alert;
    QPointer<QObject> popup;
};

} // namespace

/// Dialogs shown by the real skin in an offscreen window.
class TestAlertWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsItsButtonsAndClosesOnAPress_data()
    {
        QTest::addColumn<QString>("versionText");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("pressedIndex");
        QTest::addColumn<quint32>("detail");
        // The plain union of the four button flags, used by the rows that show a full bar.
        const quint32 all = Alert::OK | Alert::YES | Alert::NO | Alert::CANCEL;
        QTest::newRow("android yes") << u"AND 6.4.2"_s << (Alert::YES | Alert::NO)
                                     << QStringList{u"Oui"_s, u"Non"_s} << 0 << Alert::YES;
        // The same flags as the Android row but in mirrored order, so Oui is found at index 1
        // instead of 0 and must still report YES.
        QTest::newRow("ios yes") << u"IOS 6.4.2"_s << (Alert::YES | Alert::NO)
                                 << QStringList{u"Non"_s, u"Oui"_s} << 1 << Alert::YES;
        QTest::newRow("android cancel")
            << u"AND 6.4.2"_s << all << QStringList{u"OK"_s, u"Oui"_s, u"Non"_s, u"Cancel"_s} << 3
            << Alert::CANCEL;
        QTest::newRow("ios no") << u"IOS 6.4.2"_s << all
                                << QStringList{u"Cancel"_s, u"Non"_s, u"Oui"_s, u"OK"_s} << 1
                                << Alert::NO;
        // Without any button flag the dialog falls back to a single OK, which reports OK.
        QTest::newRow("default ok")
            << u"AND 6.4.2"_s << 0u << QStringList{u"OK"_s} << 0 << Alert::OK;
    }
    void showsItsButtonsAndClosesOnAPress()
    {
        QFETCH(QString, versionText);
        QFETCH(quint32, flags);
        QFETCH(QStringList, labels);
        QFETCH(int, pressedIndex);
        QFETCH(quint32, detail);
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        // The version text goes to Alerts separately from the device, which stays the same in all
        // rows, so only the platform's button order varies.
        Alerts alerts(screen.engine, device.utils, versionText);
        // A list and not a single value, so that a handler called twice would show up.
        QList<quint32> details;
        Shown shown(alerts.show(
            Messages::QUITTER_APPLICATION, {}, flags, screen.content(),
            [&](quint32 pressed) { details.append(pressed); }, Messages::OUI_NON));
        QVERIFY(shown.alert);
        QTRY_VERIFY(shown.opened());
        QCOMPARE(shown.labels(), labels);
        QCOMPARE(findNamed(shown.item(), u"textDisplay"_s)->property("text").toString(),
                 Messages::QUITTER_APPLICATION);
        // The buttons share the bar's width and fill its height.
        const QList<QQuickItem *> buttons = shown.buttons();
        QQuickItem *bar = findNamed(shown.item(), u"controlBarGroup"_s);
        QCOMPARE(bar->height(), 50.0);
        for (QQuickItem *button : buttons) {
            // Two buttons each take half of the bar and four a quarter, with no gap between them.
            QCOMPARE(button->width(), bar->width() / buttons.size());
            QCOMPARE(button->height(), bar->height());
        }

        clickItem(&screen.window, buttons[pressedIndex]);
        // Checked without waiting: the handler must have run by the time the click returns,
        // exactly once and with the flag of the button pressed.
        QCOMPARE(details, QList<quint32>{detail});
        // The dialog itself may go a little later than the handler's call. Once it is gone, its
        // popup must be gone as well, with no further wait.
        QTRY_VERIFY(shown.alert.isNull());
        QVERIFY(shown.popup.isNull());
        QVERIFY(findItems(screen.window.contentItem()->parentItem(), [](QQuickItem *item) {
                    return item->objectName() == "controlBarGroup"_L1;
                }).isEmpty());
    }

    void withoutCloseHandlerItStillCloses()
    {
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s);
        // show() below names no parent, so the dialog goes over this default one.
        alerts.setDefaultParent(screen.content());
        Shown shown(alerts.show(Messages::NOM_REQUIS));
        QTRY_VERIFY(shown.opened());
        // An empty title still has its line above the message.
        QQuickItem *title = findNamed(shown.item(), u"titleDisplay"_s);
        QQuickItem *text = findNamed(shown.item(), u"textDisplay"_s);
        QCOMPARE(title->property("text").toString(), QString());
        // The title is empty but keeps a height, and the message has to start at or below its
        // lower edge.
        QVERIFY(title->height() > 0);
        QVERIFY(text->y() >= title->y() + title->height());
        QCOMPARE(shown.labels(), QStringList{u"OK"_s});
        clickItem(&screen.window, shown.buttons().first());
        QTRY_VERIFY(shown.alert.isNull());
    }

    void goesWithTheItemItIsShownOver()
    {
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        auto *area = new QQuickItem(screen.content());
        // A child item has no size by default; the area gets the window's so that the dialog is
        // centred over a real surface.
        area->setSize(screen.content()->size());
        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s);
        Shown shown(alerts.show(u"message"_s, {}, Alert::OK, area));
        QTRY_VERIFY(shown.opened());
        // Set only after the dialog has opened, so it covers the teardown: any warning while the
        // area and its dialog go fails the test.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        delete area;
        // No wait here: deleting the area must take the dialog and its popup along before `delete`
        // returns.
        QVERIFY(shown.alert.isNull());
        QVERIFY(shown.popup.isNull());
    }

    void withoutAnyParentNothingIsShown()
    {
        Device device;
        Screen screen;
        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s);
        // Neither an argument nor setDefaultParent() names a parent, so show() has nothing to
        // place the dialog over and returns null.
        QCOMPARE(alerts.show(u"message"_s), nullptr);
    }

    void modalUnlessNonModal_data()
    {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<bool>("modal");
        QTest::newRow("default") << Alert::OK << true;
        QTest::newRow("yes/no") << (Alert::YES | Alert::NO) << true;
        // NONMODAL is combined with the button flags in one value and changes the modality without
        // taking the OK button's place.
        QTest::newRow("non-modal") << (Alert::OK | Alert::NONMODAL) << false;
        QTest::newRow("non-modal alone") << Alert::NONMODAL << false;
    }
    void modalUnlessNonModal()
    {
        QFETCH(quint32, flags);
        QFETCH(bool, modal);
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        // An area beneath the dialog that counts the presses reaching it.
        QQuickItem beneath(screen.content());
        // Covers the whole content area, so a press anywhere outside the dialog would land on it
        // if it got through.
        beneath.setSize(screen.content()->size());
        beneath.setAcceptedMouseButtons(Qt::LeftButton);
        int pressesBeneath = 0;
        // A local class cannot capture the surrounding variables, so the count is handed in by
        // reference.
        struct Counter : QObject
        {
            int &count;
            explicit Counter(int &count) : count(count) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::MouseButtonPress)
                    ++count;
                // Returning false lets the event go on to the item; the filter only counts.
                return false;
            }
        } counter(pressesBeneath);
        beneath.installEventFilter(&counter);

        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s);
        Shown shown(alerts.show(u"message"_s, u"title"_s, flags, screen.content()));
        QTRY_VERIFY(shown.opened());
        QCOMPARE(shown.popup->property("modal").toBool(), modal);
        QCOMPARE(shown.alert->isModal(), modal);

        // A press outside the dialog never closes it; it reaches the screen only when the
        // dialog is not modal.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(pressesBeneath, modal ? 0 : 1);
        QVERIFY(shown.opened());
        QVERIFY(shown.alert);
    }

    void backKeyNeverClosesTheDialog()
    {
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        int leftTheApp = 0;
        // The callback stands in for leaving the app, and the counter tells how often the back
        // key's default action ran.
        BackKey backKey([&] { ++leftTheApp; });
        // Alerts gets the back key as well, so that an open dialog can hold it; the window is not
        // watched until later in the test.
        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s, &backKey);
        Shown shown(alerts.show(Messages::QUITTER_APPLICATION, {}, Alert::YES | Alert::NO,
                                screen.content()));
        QTRY_VERIFY(shown.opened());
        // The keys below are sent to the window and travel to the focused item, so they test the
        // dialog only while it has the focus.
        QVERIFY(shown.item()->hasActiveFocus());

        // Straight to the dialog, with no back key handling in the way.
        QTest::keyClick(&screen.window, Qt::Key_Escape);
        QTest::keyClick(&screen.window, Qt::Key_Back);
        QVERIFY(shown.opened());

        // Through the app's back key: the default action (leaving) is suppressed.
        backKey.watch(&screen.window);
        QTest::keyClick(&screen.window, Qt::Key_Escape);
        QTest::keyClick(&screen.window, Qt::Key_Back);
        QTest::keyClick(&screen.window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(leftTheApp, 0);
        QVERIFY(shown.opened());
        QVERIFY(shown.alert);

        // A button is the way out: with the Android version text the last one is NO.
        clickItem(&screen.window, shown.buttons().last());
        QTRY_VERIFY(shown.alert.isNull());
        // Gone from the display, it no longer holds the key.
        QTest::keyClick(&screen.window, Qt::Key_Back);
        // One and not more: the three keys pressed while the dialog was open must not be made up
        // for once it has closed.
        QCOMPARE(leftTheApp, 1);
    }

    void staysCentredWhenTheParentTurns()
    {
        Device device;
        Screen screen({480, 800});
        QVERIFY(screen.exposed());
        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s);
        // A long message: the dialog grows taller than its minimum.
        const QString message = QString(u"Une ligne de texte assez longue. "_s).repeated(12);
        Shown shown(alerts.show(message, u"Titre"_s, Alert::OK, screen.content()));
        QTRY_VERIFY(shown.opened());
        // One unit of slack on each axis allows for a centre that falls between whole positions.
        const auto centredOverParent = [&] {
            const QPointF delta = sceneCentre(shown.item()) - sceneCentre(screen.content());
            return qAbs(delta.x()) <= 1 && qAbs(delta.y()) <= 1;
        };
        QTRY_VERIFY(centredOverParent());
        QCOMPARE(shown.item()->width(), Alert::PreferredWidth);
        // Makes sure the message really stretched the dialog; at the minimum height the comparison
        // after the turn would prove little.
        QVERIFY(shown.item()->height() > Alert::MinimumHeight);
        const qreal height = shown.item()->height();

        // Swapping width and height stands for turning the device. The content item follows the
        // window with some delay, so its new width is awaited before the centre is checked again.
        screen.window.resize(800, 480);
        QTRY_COMPARE(screen.content()->width(), 800.0);
        QTRY_VERIFY(centredOverParent());
        // The dialog moves but is not laid out anew: the wider parent must not change its height.
        QCOMPARE(shown.item()->height(), height);

        // A short message keeps the minimum size.
        Shown small(alerts.show(u"Court"_s, {}, Alert::OK, screen.content()));
        QTRY_VERIFY(small.opened());
        QCOMPARE(small.item()->size(), QSizeF(Alert::MinimumWidth, Alert::MinimumHeight));
    }

    void newestDialogIsOnTop()
    {
        Device device;
        Screen screen;
        QVERIFY(screen.exposed());
        Alerts alerts(screen.engine, device.utils, u"AND 6.4.2"_s);
        // Each handler adds its own name, so the list tells which dialog a click reached and in
        // what order they closed.
        QList<QString> closedBy;
        Shown first(alerts.show(u"premier"_s, {}, Alert::OK, screen.content(),
                                [&](quint32) { closedBy.append(u"premier"_s); }));
        QTRY_VERIFY(first.opened());
        Shown second(alerts.show(u"second"_s, {}, Alert::OK, screen.content(),
                                 [&](quint32) { closedBy.append(u"second"_s); }));
        QTRY_VERIFY(second.opened());
        // Both are centred on the same spot: a click there reaches the newest.
        QCOMPARE(sceneCentre(first.buttons().first()), sceneCentre(second.buttons().first()));
        clickItem(&screen.window, first.buttons().first());
        QCOMPARE(closedBy, QList<QString>{u"second"_s});
        QTRY_VERIFY(second.alert.isNull());
        // Closing the newest must leave the one beneath open, and the same click position now
        // reaches it.
        QVERIFY(first.opened());
        clickItem(&screen.window, first.buttons().first());
        QCOMPARE(closedBy, (QList<QString>{u"second"_s, u"premier"_s}));
    }

    void skinUsesTheDialogSizes()
    {
        // Differs from the default device that Screen builds its theme from, so the font sizes
        // below show that the dialog takes them from the device given to Alerts.
        Device tablet(600, 160, {600, 1024});
        Screen screen({600, 1024});
        QVERIFY(screen.exposed());
        Alerts alerts(screen.engine, tablet.utils, u"AND 6.4.2"_s);
        Shown shown(
            alerts.show(u"message"_s, u"titre"_s, Alert::YES | Alert::NO, screen.content()));
        QTRY_VERIFY(shown.opened());
        const auto pixelSize = [](QQuickItem *item) {
            return item->property("font").value<QFont>().pixelSize();
        };
        // Message and title share one size on this device, while the buttons use a smaller one of
        // 20.
        QCOMPARE(pixelSize(findNamed(shown.item(), u"textDisplay"_s)), 23);
        QCOMPARE(pixelSize(findNamed(shown.item(), u"titleDisplay"_s)), 23);
        for (QQuickItem *button : shown.buttons())
            QCOMPARE(pixelSize(button), 20);
    }
};

QTEST_MAIN(TestAlertWindow)
#include "tst_alertwindow.moc"
