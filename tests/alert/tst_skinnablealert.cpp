/*
 * Drives the alert dialog as a plain object, without showing a window. A test passes a Device's
 * utils and a version text to the dialog, sets the button flags, then reads the resulting bar,
 * labels and sizes or presses a button. The version text decides the bar's direction, the flags
 * decide which buttons are on it, and the bar in turn decides which presses count. Apart from the
 * press test, the dialogs live on the stack after their Device, so they are destroyed before it.
 */
#include "alert/AlertFixture.h"

#include "ui/views/components/Messages.h"
#include "ui/views/components/SkinnableAlert.h"

#include <QPointer>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

using Alert = SkinnableAlert;

// Keeps the order of buttons(), so a comparison with an expected list checks the order on the bar
// as well as the wording.
QStringList labelsOf(const Alert &alert)
{
    QStringList labels;
    for (const Alert::Button &button : alert.buttons())
        labels.append(button.label);
    return labels;
}

} // namespace

/// The dialog's state without a window: which buttons, in which order, with which labels
/// and sizes, and what a press reports.
class TestSkinnableAlert : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the slot of the same name without _data once for each row here. Without IOS in
    // the version text the order is OK, Yes, No, Cancel; with it the same list is reversed. The
    // order in which the flags are combined has no influence: CANCEL | OK still gives OK, Cancel.
    void buttonsInBarOrder_data()
    {
        // Values in a row must follow the column order and have exactly the column's type, which
        // is why the literal flags below carry a u suffix.
        QTest::addColumn<QString>("versionText");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QStringList>("labels");
        const quint32 all = Alert::OK | Alert::YES | Alert::NO | Alert::CANCEL;
        QTest::newRow("android yes/no")
            << u"AND 6.4.2"_s << (Alert::YES | Alert::NO) << QStringList{u"Yes"_s, u"No"_s};
        QTest::newRow("ios yes/no")
            << u"IOS 6.4.2"_s << (Alert::YES | Alert::NO) << QStringList{u"No"_s, u"Yes"_s};
        QTest::newRow("android all four")
            << u"AND 6.4.2"_s << all << QStringList{u"OK"_s, u"Yes"_s, u"No"_s, u"Cancel"_s};
        QTest::newRow("ios all four")
            << u"IOS 6.4.2"_s << all << QStringList{u"Cancel"_s, u"No"_s, u"Yes"_s, u"OK"_s};
        QTest::newRow("android ok/cancel")
            << u"AND 6.4.2"_s << (Alert::CANCEL | Alert::OK) << QStringList{u"OK"_s, u"Cancel"_s};
        QTest::newRow("ios in lower case")
            << u"ios 17.0"_s << (Alert::OK | Alert::CANCEL) << QStringList{u"Cancel"_s, u"OK"_s};
        QTest::newRow("ios anywhere in the text")
            << u"Apple IOS 6.4"_s << (Alert::YES | Alert::NO) << QStringList{u"No"_s, u"Yes"_s};
        // Text that names neither platform falls back to the order used for AND.
        QTest::newRow("desktop yes/no")
            << u"LNX 6.4.2"_s << (Alert::YES | Alert::NO) << QStringList{u"Yes"_s, u"No"_s};
        QTest::newRow("single cancel")
            << u"AND 6.4.2"_s << Alert::CANCEL << QStringList{u"Cancel"_s};
        // NONMODAL travels in the same flag word as the buttons but must add no entry to the bar.
        QTest::newRow("non-modal yes/no")
            << u"AND 6.4.2"_s << (Alert::YES | Alert::NO | Alert::NONMODAL)
            << QStringList{u"Yes"_s, u"No"_s};
        // Flags that name no button leave the default single OK.
        QTest::newRow("no flags") << u"AND 6.4.2"_s << 0u << QStringList{u"OK"_s};
        QTest::newRow("non-modal alone")
            << u"IOS 6.4.2"_s << Alert::NONMODAL << QStringList{u"OK"_s};
        QTest::newRow("unknown bit") << u"AND 6.4.2"_s << 0x10u << QStringList{u"OK"_s};
    }
    void buttonsInBarOrder()
    {
        QFETCH(QString, versionText);
        QFETCH(quint32, flags);
        QFETCH(QStringList, labels);
        Device device;
        Alert alert(device.utils, versionText);
        alert.setButtonFlags(flags);
        QCOMPARE(labelsOf(alert), labels);
        // The expectation is worked out from the row's text, so "ios 17.0" and "Apple IOS 6.4"
        // both have to count as iOS: case and position do not matter.
        QCOMPARE(alert.isIOS(), versionText.toUpper().contains("IOS"_L1));
        // The skin sees the same bar.
        const QVariantList model = alert.buttonModel();
        // Must come before the loop: a failed QCOMPARE leaves the function, so labels[i] is not
        // read past its end when the sizes differ.
        QCOMPARE(model.size(), labels.size());
        for (qsizetype i = 0; i < model.size(); ++i) {
            QCOMPARE(model[i].toMap()[u"label"_s].toString(), labels[i]);
            // The flag in the model has to be that of the button at the same index; otherwise a
            // skin would show one label and report another button.
            QCOMPARE(model[i].toMap()[u"flag"_s].toUInt(), alert.buttons()[i].flag);
        }
    }

    // Labels and bar height belong to one dialog and not to shared state. Two dialogs exist side
    // by side here, so a setting that leaked from one to the other would show in either
    // comparison.
    void labelsTravelWithEachDialog()
    {
        Device device;
        Alert plain(device.utils, u"AND 6.4.2"_s);
        plain.setButtonFlags(Alert::YES | Alert::NO);
        Alert question(device.utils, u"AND 6.4.2"_s,
                       {.yesLabel = u"Oui"_s, .noLabel = u"Non"_s, .buttonHeight = 64});
        question.setButtonFlags(Alert::YES | Alert::NO);
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(labelsOf(plain), (QStringList{u"Yes"_s, u"No"_s}));
        QCOMPARE(plain.barHeight(), 50);
        QCOMPARE(labelsOf(question), (QStringList{u"Oui"_s, u"Non"_s}));
        QCOMPARE(question.barHeight(), 64);

        // The app's questions name only Yes and No: an OK dialog still reads "OK", and a
        // dialog built afterwards without labels is not touched by them.
        Alert ok(device.utils, u"AND 6.4.2"_s, Messages::OUI_NON);
        // No flags were set on this dialog, so it shows the bar it was built with, a single OK.
        QCOMPARE(labelsOf(ok), QStringList{u"OK"_s});
        Alert later(device.utils, u"AND 6.4.2"_s);
        later.setButtonFlags(Alert::YES | Alert::NO);
        QCOMPARE(labelsOf(later), (QStringList{u"Yes"_s, u"No"_s}));

        Alert all(device.utils, u"IOS 6.4.2"_s,
                  {u"D'accord"_s, u"Annuler"_s, Messages::OUI, Messages::NON});
        // Four different words prove that each label reaches its own button. In the order OK,
        // Cancel, Yes, No they go in; the iOS bar then reads Cancel, No, Yes, OK.
        all.setButtonFlags(Alert::OK | Alert::YES | Alert::NO | Alert::CANCEL);
        QCOMPARE(labelsOf(all), (QStringList{u"Annuler"_s, u"Non"_s, u"Oui"_s, u"D'accord"_s}));
    }

    // Text sizes depend on both width and density. A 1080 wide phone gets 35 for buttons and
    // message, while a 600 wide tablet at density 160 gets 20 and 23, whichever way it is turned.
    void sizesFollowTheDevice_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("buttonTextSize");
        QTest::addColumn<int>("textSize");
        QTest::newRow("width1080 phone") << 1080 << 320 << QSizeF(1080, 1920) << 35 << 35;
        QTest::newRow("tablet") << 600 << 160 << QSizeF(600, 1024) << 20 << 23;
        QTest::newRow("tablet in landscape") << 600 << 160 << QSizeF(1024, 600) << 20 << 23;
        QTest::newRow("tablet at 240") << 800 << 240 << QSizeF(800, 1500) << 20 << 23;
        // The buttons look at the device type, the message at the size class.
        QTest::newRow("width1080 tablet") << 1200 << 160 << QSizeF(1200, 1920) << 20 << 35;
        QTest::newRow("dpi160") << 320 << 160 << QSizeF(320, 480) << 12 << 12;
        QTest::newRow("dpi240") << 480 << 240 << QSizeF(480, 800) << 16 << 18;
        QTest::newRow("dpi320") << 720 << 320 << QSizeF(720, 1280) << 20 << 23;
    }
    void sizesFollowTheDevice()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, densityClass);
        QFETCH(QSizeF, size);
        QFETCH(int, buttonTextSize);
        QFETCH(int, textSize);
        Device device(screenWidth, densityClass, size);
        // The flags stay unset, as the two sizes are read from the device's values alone.
        Alert alert(device.utils, u"AND 6.4.2"_s);
        QCOMPARE(alert.buttonTextSize(), buttonTextSize);
        QCOMPARE(alert.textSize(), textSize);
    }

    // A press closes the dialog only when it equals the flag of one button on the bar.
    void pressOfAShownButtonClosesOnce_data()
    {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<quint32>("pressed");
        QTest::addColumn<bool>("closes");
        const quint32 all = Alert::OK | Alert::YES | Alert::NO | Alert::CANCEL;
        QTest::newRow("yes") << all << Alert::YES << true;
        QTest::newRow("no") << all << Alert::NO << true;
        QTest::newRow("ok") << all << Alert::OK << true;
        QTest::newRow("cancel") << all << Alert::CANCEL << true;
        QTest::newRow("default ok") << 0u << Alert::OK << true;
        // Only the buttons on the bar close the dialog.
        QTest::newRow("cancel on yes/no") << (Alert::YES | Alert::NO) << Alert::CANCEL << false;
        QTest::newRow("yes on ok") << Alert::OK << Alert::YES << false;
        QTest::newRow("non-modal bit") << (Alert::OK | Alert::NONMODAL) << Alert::NONMODAL << false;
        // Both bits are on the bar, yet together they are no single button. A mere overlap test
        // between pressed and shown flags would wrongly accept this row.
        QTest::newRow("two buttons at once")
            << (Alert::YES | Alert::NO) << (Alert::YES | Alert::NO) << false;
    }
    void pressOfAShownButtonClosesOnce()
    {
        QFETCH(quint32, flags);
        QFETCH(quint32, pressed);
        QFETCH(bool, closes);
        Device device;
        // Allocated with new because a dialog that closes deletes itself; the QPointer turns null
        // when that happens.
        QPointer alert = new Alert(device.utils, u"AND 6.4.2"_s);
        alert->setButtonFlags(flags);
        QSignalSpy closed(alert.data(), &Alert::closed);
        alert->press(pressed);
        // The object still exists after the first press, since its deletion is deferred. This
        // second press must therefore be ignored, or closed would be emitted twice.
        alert->press(pressed);
        // The test does not return to an event loop, so pending deletions have to be delivered by
        // hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(alert.isNull(), closes);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        // Without this guard the rows that do not close would read the first entry of an empty
        // spy.
        if (closes)
            QCOMPARE(closed[0][0].toUInt(), pressed);
        // Frees the dialog in the rows where it stayed open; after a close the pointer is null and
        // delete does nothing.
        delete alert.data();
    }
};

QTEST_MAIN(TestSkinnableAlert)
#include "tst_skinnablealert.moc"
