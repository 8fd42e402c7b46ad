/*
 * Compares the skin tables and the rules that pick a metric, a label size or a state name with
 * fixed expected values. Each test is fed by the function of the same name ending in _data: Qt
 * Test runs the test once per row, and QFETCH reads that row's columns by name. A row's values
 * must follow the order and exact types of the addColumn calls. The drag test alone works on an
 * object with state, built afresh for each row and taken through press, moves and release in that
 * order.
 */
#include "core/utils/Skins.h"
#include "core/utils/SlideSwitchDrag.h"

#include <QTest>

// Makes SizeClass known to Qt's meta-type system, through which a data column stores its values
// and QFETCH reads them back.
Q_DECLARE_METATYPE(SizeClass)

// The skins' tables and rules, as QML reads them through AppTheme.
class TestSkins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textSizes_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<int>("mail");
        QTest::addColumn<int>("tel");
        QTest::addColumn<int>("black");
        QTest::addColumn<int>("comboBox");
        // This column is double because one row holds 12.5. The other rows must write 35.0 and not
        // 35, as Qt Test rejects a value whose type differs from its column's.
        QTest::addColumn<double>("radio");
        QTest::newRow("width1080") << SizeClass::Width1080 << 35 << 40 << 40 << 35 << 35.0;
        QTest::newRow("tablet") << SizeClass::Tablet << 25 << 25 << 25 << 25 << 21.0;
        QTest::newRow("dpi160: whole numbers but the radio button") //
            << SizeClass::Dpi160 << 12 << 12 << 12 << 12 << 12.5;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << 18 << 18 << 18 << 18 << 18.0;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << 23 << 23 << 23 << 23 << 21.0;
    }
    void textSizes()
    {
        QFETCH(SizeClass, sizeClass);
        QFETCH(int, mail);
        QFETCH(int, tel);
        QFETCH(int, black);
        QFETCH(int, comboBox);
        QFETCH(double, radio);
        QCOMPARE(Skins::ButtonMailTextSize[sizeClass], mail);
        QCOMPARE(Skins::ButtonTelTextSize[sizeClass], tel);
        QCOMPARE(Skins::ButtonBlackTextSize[sizeClass], black);
        QCOMPARE(Skins::ComboBoxTextSize[sizeClass], comboBox);
        QCOMPARE(Skins::RadioButtonTextSize[sizeClass], radio);
    }

    void checkBox_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("border");
        // At 1080 wide the density stays 320 and the gap stays 20, but the minimum and border have
        // values of their own, 94 and 10 instead of 64 and 4.
        QTest::newRow("width1080") << SizeClass::Width1080 << 320 << 20 << 94 << 10;
        QTest::newRow("tablet takes the 320 pictures") << SizeClass::Tablet << 320 << 20 << 64 << 4;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << 320 << 20 << 64 << 4;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << 240 << 15 << 48 << 2;
        // Gap and minimum follow the density, 160 / 16 = 10 and 160 / 5 = 32. The border does not:
        // it is 2 at both 160 and 240.
        QTest::newRow("dpi160") << SizeClass::Dpi160 << 160 << 10 << 32 << 2;
    }
    void checkBox()
    {
        QFETCH(SizeClass, sizeClass);
        QFETCH(int, density);
        QFETCH(int, gap);
        QFETCH(int, minimum);
        QFETCH(int, border);
        // The whole struct is compared at once. The outer parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(Skins::CheckBox[sizeClass],
                 (Skins::CheckBoxMetrics{density, gap, minimum, border}));
    }

    void slideSwitch_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("minimum");
        // The tablet flag outweighs the density: 160 gives a phone 8 and 32, but a tablet gets the
        // pair of a 320 phone.
        QTest::newRow("tablet at 160") << true << 160 << 16 << 64;
        QTest::newRow("phone at 320, also 1080 wide") << false << 320 << 16 << 64;
        QTest::newRow("phone at 240") << false << 240 << 12 << 48;
        QTest::newRow("phone at 160") << false << 160 << 8 << 32;
        // An unlisted density takes the 160 pair as it is, with no scaling: 120 / 20 would have
        // given an inset of 6.
        QTest::newRow("any other density") << false << 120 << 8 << 32;
    }
    void slideSwitch()
    {
        QFETCH(bool, tablet);
        QFETCH(int, densityClass);
        QFETCH(int, inset);
        QFETCH(int, minimum);
        QCOMPARE(Skins::slideSwitch(tablet, densityClass),
                 (Skins::SlideSwitchMetrics{inset, minimum}));
    }

    void menuLabel_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<double>("size");
        // The density's scale, where the class's global text size is not larger.
        QTest::newRow("dpi160") << SizeClass::Dpi160 << 160 << 12.0;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << 240 << 16.0;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << 320 << 20.0;
        // Density 320 alone gives 20, as in the row above, so the 35 comes from the size class.
        QTest::newRow("width1080") << SizeClass::Width1080 << 320 << 35.0;
        // Density 160 alone gives 12; the tablet class lifts it to 20, which is why both tablet
        // rows agree.
        QTest::newRow("tablet at 160") << SizeClass::Tablet << 160 << 20.0;
        QTest::newRow("tablet at 320") << SizeClass::Tablet << 320 << 20.0;
    }
    void menuLabel()
    {
        QFETCH(SizeClass, sizeClass);
        QFETCH(int, densityClass);
        QFETCH(double, size);
        QCOMPARE(Skins::menuLabelSize(sizeClass, densityClass), size);
    }

    // The state functions are called here, while the rows are built, so the test itself has just
    // two strings to compare.
    void states_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disabled wins over down")
            << Skins::buttonState(false, true, true) << "disabled";
        QTest::newRow("down wins over over") << Skins::buttonState(true, true, true) << "down";
        QTest::newRow("over") << Skins::buttonState(true, false, true) << "over";
        QTest::newRow("up") << Skins::buttonState(true, false, false) << "up";
        QTest::newRow("field") << Skins::textFieldState(true, false) << "normal";
        QTest::newRow("empty field") << Skins::textFieldState(true, true) << "normalWithPrompt";
        QTest::newRow("disabled field") << Skins::textFieldState(false, false) << "disabled";
        QTest::newRow("disabled empty field")
            << Skins::textFieldState(false, true) << "disabledWithPrompt";
        QTest::newRow("switch off") << Skins::slideSwitchState(false, false) << "up";
        QTest::newRow("switch on") << Skins::slideSwitchState(true, false) << "upAndSelected";
        // The switch is on here too, so being dragged takes precedence over being selected.
        QTest::newRow("switch dragged") << Skins::slideSwitchState(true, true) << "dragged";
    }
    void states()
    {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        QCOMPARE(state, expected);
    }

    // A 90-pixel track with a 30-pixel knob: the middle of the track is at 45.
    void slideSwitchDrag_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QList<double>>("moves");
        QTest::addColumn<double>("knobWhileDragging");
        // Every row is pressed at x = 10, so the knob moves by x - 10 from where it rests, 0 when
        // off and 60 (90 - 30) when on. Moving to 50 puts it at 40, with its centre at 55, past
        // 45; moving to 34 puts it at 24, with its centre at 39. The ends hold it: 200 would give
        // 190 but stops at 60, and -60 from the on side would give -10 but stops at 0.
        QTest::addColumn<int>("result"); // -1: no drag, the check box toggles by itself
        QTest::newRow("a tap is no drag") << false << QList<double>{12} << 0.0 << -1;
        QTest::newRow("5 pixels is still no drag") << false << QList<double>{15} << 0.0 << -1;
        QTest::newRow("past the middle turns it on") << false << QList<double>{16, 50} << 40.0 << 1;
        QTest::newRow("short of the middle stays off")
            << false << QList<double>{16, 34} << 24.0 << 0;
        QTest::newRow("kept within the track") << false << QList<double>{200} << 60.0 << 1;
        QTest::newRow("dragged back turns it off") << true << QList<double>{-60} << 0.0 << 0;
    }
    void slideSwitchDrag()
    {
        QFETCH(bool, selected);
        QFETCH(QList<double>, moves);
        QFETCH(double, knobWhileDragging);
        QFETCH(int, result);
        SlideSwitchDrag drag(90, 30, selected);
        drag.press(10);
        for (double x : moves)
            drag.move(x);
        QCOMPARE(drag.knobX(), selected && result == -1 ? 60.0 : knobWhileDragging);
        // The knob has to be read before this call, since release() settles it at one end: from 40
        // it goes to 60, from 24 to 0. A tap yields no value at all, which differs from a drag
        // that ends in off.
        const std::optional<bool> on = drag.release();
        QCOMPARE(on.has_value(), result != -1);
        if (on) {
            QCOMPARE(*on, result == 1);
            QCOMPARE(drag.knobX(), *on ? 60.0 : 0.0);
        }
        QVERIFY(!drag.dragging());
    }
};

// Runs without an application object, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestSkins)
#include "tst_skins.moc"
