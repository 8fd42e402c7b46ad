/*
 * Checks a two-thumb price slider without a window, by calling its setters, pointer and key
 * methods and reading back positions, values and texts. The static conversions are tested by
 * themselves; the width, drag and key tests first take a slider through size class, layout and
 * width in that order, because the track they count on results from that sequence. The drag and
 * key tests share one geometry, a dpi240 slider 480 wide with a track of 370, on which one step of
 * 5 000 covers 3.7. Dragged positions move freely there, while their values are rounded to whole
 * steps.
 */
#include "PrixSlider.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// A slider laid out in `sizeClass` and given the application's width, as the search
/// screen does when it is created.
struct Slider
{
    // The width comes last because the track is what remains of it after the padding that the size
    // class brings: for dpi240, 480 less 110 leaves 370.
    explicit Slider(SizeClass sizeClass, qreal applicationWidth)
    {
        slider.setSizeClass(int(sizeClass));
        slider.layOut();
        slider.setSliderWidth(applicationWidth);
    }
    PrixSlider slider;
};

} // namespace

// Lets SizeClass be a test-data column, whose cells are stored as meta-type values. The macro has
// to stand at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(SizeClass)

/// The price range's arithmetic without a window: values of positions, texts, the layout of
/// each size class, the width, and the limits of drags and keys.
class TestPrixSlider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so a
    // new case needs just a row here.
    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << u"0 DH"_s;
        QTest::newRow("three digits") << 999.0 << u"999 DH"_s;
        QTest::newRow("four digits") << 5000.0 << u"5 000 DH"_s;
        QTest::newRow("six digits") << 125000.0 << u"125 000 DH"_s;
        QTest::newRow("the top") << 500000.0 << u"500 000 DH"_s;
        // This lies above the range's top of 500 000, so formatting must not limit the value. It
        // also needs a second separator, unlike the shorter rows.
        QTest::newRow("seven digits") << 1234567.0 << u"1 234 567 DH"_s;
    }
    void valueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PrixSlider::valueText(value), text);
    }

    void valueAt_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("trackWidth");
        QTest::addColumn<double>("value");
        QTest::newRow("start") << 0.0 << 370.0 << 0.0;
        QTest::newRow("end") << 370.0 << 370.0 << 500000.0;
        QTest::newRow("middle") << 185.0 << 370.0 << 250000.0;
        // A step is one pixel on a track of 100.
        QTest::newRow("half a step goes up") << 2.5 << 100.0 << 15000.0;
        // 2.49 of 100 is 12 450, or 2.49 steps of 5 000, and rounds to 2 steps. The row above is
        // exactly 2.5 steps and rounds to 3, which is 15 000.
        QTest::newRow("less than half goes down") << 2.49 << 100.0 << 10000.0;
        // With a width of 0 the position has no share of the track to compute, as that would
        // divide by zero; the value must be 0.
        QTest::newRow("no track") << 50.0 << 0.0 << 0.0;
    }
    void valueAt()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, trackWidth);
        QFETCH(double, value);
        QCOMPARE(PrixSlider::valueAt(position, trackWidth), value);
    }

    void layoutBySizeClass_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<qreal>("valueTextY");
        QTest::addColumn<qreal>("captionY");
        // Half the drawn width of 30 in each row, whether the thumb ends up 20, 30 or 50 wide, so
        // a layout that resized the thumbs first would fail here.
        QTest::addColumn<qreal>("minMarge");
        QTest::addColumn<qreal>("maxMarge");
        QTest::addColumn<qreal>("padding");
        QTest::addColumn<QSizeF>("thumb");
        QTest::addColumn<qreal>("thumbY");
        QTest::addColumn<qreal>("trackHeight");
        // The drawn thumbs are 30 wide and 40 high at y 26; the drawn track is 10 high.
        QTest::newRow("width1080") << SizeClass::Width1080 << 35 << -20.0 << -5.0 << 15.0 << 50.0
                                   << 140.0 << QSizeF(50, 80) << 46.0 << 30.0;
        QTest::newRow("tablet") << SizeClass::Tablet << 27 << -10.0 << -5.0 << 15.0 << 50.0 << 140.0
                                << QSizeF(50, 80) << 26.0 << 10.0;
        QTest::newRow("dpi160") << SizeClass::Dpi160 << 13 << 10.0 << 5.0 << 15.0 << 45.0 << 90.0
                                << QSizeF(20, 20) << 26.0 << 10.0;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << 18 << 0.0 << 0.0 << 15.0 << 45.0 << 110.0
                                << QSizeF(30, 40) << 26.0 << 10.0;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << 23 << -10.0 << -5.0 << 15.0 << 50.0 << 120.0
                                << QSizeF(50, 80) << 26.0 << 10.0;
    }
    void layoutBySizeClass()
    {
        QFETCH(SizeClass, sizeClass);
        PrixSlider slider;
        slider.setSizeClass(int(sizeClass));
        slider.layOut();
        // QTEST looks up the expected value in the current row by column name, which is why
        // sizeClass is the one column fetched.
        QTEST(slider.textSize(), "textSize");
        QTEST(slider.valueTextY(), "valueTextY");
        QTEST(slider.captionY(), "captionY");
        // The grips come from the thumbs as drawn, before they were resized.
        QTEST(slider.minMarge(), "minMarge");
        QTEST(slider.maxMarge(), "maxMarge");
        QTEST(slider.padding(), "padding");
        QTEST(QSizeF(slider.thumbWidth(), slider.thumbHeight()), "thumb");
        QTEST(slider.thumbY(), "thumbY");
        QTEST(slider.trackHeight(), "trackHeight");
        QVERIFY(slider.isListening(PrixSlider::Lower) && slider.isListening(PrixSlider::Upper));

        // A second showing lays nothing out again.
        slider.layOut();
        // A second pass would start from thumbs already resized, for instance 50 wide instead of
        // 30, and could arrive at other grips.
        QTEST(slider.maxMarge(), "maxMarge");
        QTEST(QSizeF(slider.thumbWidth(), slider.thumbHeight()), "thumb");
    }

    void width_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<qreal>("applicationWidth");
        QTest::addColumn<qreal>("trackWidth");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<double>("max");
        // The upper thumb is drawn at 370: on a shorter track it goes 50 before the end.
        QTest::newRow("dpi240 phone") << SizeClass::Dpi240 << 480.0 << 370.0 << 0.0 << 500000.0;
        // The padding of 90 leaves a track of 230, shorter than 370, so the thumb goes to 180. 180
        // / 230 × 500 000 is 391 304, which rounds to 78 steps, 390 000.
        QTest::newRow("dpi160 phone, thumb beyond the end")
            << SizeClass::Dpi160 << 320.0 << 230.0 << 0.0 << 390000.0;
        // The track of 600 has room for the thumb at 370: 370 / 600 × 500 000 is 308 333, or 61.7
        // steps, rounded up to 62.
        QTest::newRow("dpi320 phone") << SizeClass::Dpi320 << 720.0 << 600.0 << 0.0 << 310000.0;
        QTest::newRow("tablet landscape")
            << SizeClass::Tablet << 1024.0 << 884.0 << 0.0 << 210000.0;
        // 1080 less the padding of 140 and the further 60 is 880. 370 / 880 × 500 000 is 210 227,
        // rounded to 210 000.
        QTest::newRow("width1080: 60 narrower, moved 25 right")
            << SizeClass::Width1080 << 1080.0 << 880.0 << 25.0 << 210000.0;
    }
    void width()
    {
        QFETCH(SizeClass, sizeClass);
        QFETCH(qreal, applicationWidth);
        QFETCH(double, max);
        Slider s(sizeClass, applicationWidth);
        PrixSlider &slider = s.slider;
        QCOMPARE(slider.width(), applicationWidth);
        QTEST(slider.trackWidth(), "trackWidth");
        QTEST(slider.x(), "x");
        QCOMPARE(slider.maxLabelX(), slider.trackWidth() + 4);
        QCOMPARE(slider.maxTextRight(), slider.trackWidth());
        QCOMPARE(slider.min(), 0.0);
        // The thumb is placed again from the rounded value: 390 000 on a track of 230 stands at
        // 179.4, not at the 180 it was read from.
        QCOMPARE(slider.max(), max);
        // Written back: the thumbs and bars stand at their values.
        QCOMPARE(slider.upperPosition(), max / PrixSlider::Range * slider.trackWidth());
        QCOMPARE(slider.maxBarWidth(), slider.upperPosition());
        QCOMPARE(slider.minBarWidth(), 0.0);
        QCOMPARE(slider.maxText(), PrixSlider::valueText(max));
    }

    void writtenValuesPlaceTheirThumbsUnchecked()
    {
        Slider s(SizeClass::Dpi240, 480);
        PrixSlider &slider = s.slider;
        slider.setMin(50000);
        slider.setMax(200000);
        QCOMPARE(slider.lowerPosition(), 37.0);
        QCOMPARE(slider.minBarWidth(), 37.0);
        QCOMPARE(slider.upperPosition(), 148.0);
        QCOMPARE(slider.maxText(), u"200 000 DH"_s);
        // Neither clamped nor kept apart.
        slider.setMin(300000);
        // The new minimum has already passed the upper thumb at 148, and 600 000 puts that thumb
        // at 444, beyond the track's end at 370. Code that writes values must keep order and range
        // itself.
        slider.setMax(600000);
        QCOMPARE(slider.lowerPosition(), 222.0);
        QCOMPARE(slider.upperPosition(), 444.0);
        QCOMPARE(slider.minText(), u"300 000 DH"_s);
    }

    void drag_data()
    {
        QTest::addColumn<PrixSlider::Thumb>("thumb");
        QTest::addColumn<qreal>("pointer");
        QTest::addColumn<qreal>("position");
        // dpi240 phone: track 370, grips 15 and 45; the lower thumb at 37 (50 000), the upper
        // at 148 (200 000).
        QTest::newRow("lower, in range") << PrixSlider::Lower << 100.0 << 85.0;
        QTest::newRow("lower, to the start") << PrixSlider::Lower << 15.0 << 0.0;
        QTest::newRow("lower, left of the start") << PrixSlider::Lower << 14.0 << 37.0;
        QTest::newRow("lower, 5 before the upper") << PrixSlider::Lower << 158.0 << 143.0;
        // 159 less the grip of 15 is 144, just 4 before the upper thumb. A move that breaks a
        // limit is dropped whole: the thumb keeps its last position, 37, and is not clamped to
        // 143.
        QTest::newRow("lower, closer than 5") << PrixSlider::Lower << 159.0 << 37.0;
        QTest::newRow("upper, in range") << PrixSlider::Upper << 300.0 << 255.0;
        QTest::newRow("upper, to the end") << PrixSlider::Upper << 415.0 << 370.0;
        // 416 less 45 is 371, one past the track's end, so this move is dropped too.
        QTest::newRow("upper, past the end") << PrixSlider::Upper << 416.0 << 148.0;
        QTest::newRow("upper, 5 after the lower") << PrixSlider::Upper << 87.0 << 42.0;
        QTest::newRow("upper, closer than 5") << PrixSlider::Upper << 86.0 << 148.0;
    }
    void drag()
    {
        QFETCH(PrixSlider::Thumb, thumb);
        QFETCH(qreal, pointer);
        QFETCH(qreal, position);
        Slider s(SizeClass::Dpi240, 480);
        PrixSlider &slider = s.slider;
        slider.setMin(50000);
        slider.setMax(200000);

        slider.pressThumb(thumb);
        QVERIFY(!slider.isListening(thumb));
        slider.movePointer(pointer);
        const bool lower = thumb == PrixSlider::Lower;
        QCOMPARE(lower ? slider.lowerPosition() : slider.upperPosition(), position);
        QCOMPARE(lower ? slider.minBarWidth() : slider.maxBarWidth(), position);
        // The value is rounded but the dragged thumb is not moved onto it. At 85 the raw value is
        // 114 865, which becomes 115 000, while the thumb stays at 85.
        QCOMPARE(lower ? slider.min() : slider.max(),
                 PrixSlider::valueAt(position, slider.trackWidth()));
        slider.releasePointer();
        QVERIFY(slider.isListening(PrixSlider::Lower) && slider.isListening(PrixSlider::Upper));
        // Without a press the pointer moves nothing.
        slider.movePointer(pointer + 20);
        QCOMPARE(lower ? slider.lowerPosition() : slider.upperPosition(), position);
    }

    void dragTowardsTheOtherThumbStopsFiveBefore()
    {
        Slider s(SizeClass::Dpi240, 480);
        PrixSlider &slider = s.slider;
        slider.setMax(250000);
        slider.pressThumb(PrixSlider::Lower);
        // The upper thumb is pressed through nothing while the lower one is dragged.
        slider.pressThumb(PrixSlider::Upper);
        QSet<double> values;
        // Moves of 1 are finer than a step's 3.7, so no value is skipped on the way. Positions
        // from 181 on are refused, as the upper thumb stands at 185.
        for (qreal x = 15; x <= 370; x += 1) {
            slider.movePointer(x);
            values.insert(slider.min());
            QVERIFY(std::fmod(slider.min(), PrixSlider::Step) == 0);
        }
        slider.releasePointer();
        // The last accepted position is 180, or 48.6 steps, which rounds to 49 and gives 245 000.
        QCOMPARE(slider.lowerPosition(), slider.upperPosition() - PrixSlider::MinGap);
        QCOMPARE(slider.max(), 250000.0);
        QVERIFY(values.contains(125000));
        QCOMPARE(slider.minText(), u"245 000 DH"_s);
    }

    void keysMoveByOneStepWithinTheDragLimits()
    {
        Slider s(SizeClass::Dpi240, 480);
        PrixSlider &slider = s.slider;
        // The thumbs start at the two ends of the range, so a step outwards returns false and
        // leaves both values alone.
        QVERIFY(!slider.stepThumb(PrixSlider::Lower, -1));
        QVERIFY(!slider.stepThumb(PrixSlider::Upper, 1));
        QCOMPARE(slider.min(), 0.0);
        QCOMPARE(slider.max(), 500000.0);

        QVERIFY(slider.stepThumb(PrixSlider::Lower, 1));
        QCOMPARE(slider.min(), 5000.0);
        QCOMPARE(slider.minText(), u"5 000 DH"_s);
        QVERIFY(slider.stepThumb(PrixSlider::Upper, -1));
        QCOMPARE(slider.max(), 495000.0);

        // Up to the other thumb, then no closer than a drag may come.
        slider.setMax(100000);
        int steps = 0;
        // The upper thumb is at 74. 90 000 stands at 66.6, far enough away; 95 000 would stand at
        // 70.3, within the gap of 5, so the loop ends after 17 steps from 5 000. Keys thus stop
        // two steps apart on this track, where a drag can end one step apart.
        while (slider.stepThumb(PrixSlider::Lower, 1))
            ++steps;
        QCOMPARE(slider.min(), 90000.0);
        QCOMPARE(steps, 17);
        QVERIFY(slider.upperPosition() - slider.lowerPosition() >= PrixSlider::MinGap);
        QVERIFY(!slider.stepThumb(PrixSlider::Upper, -1));

        // A value off the steps comes back onto them.
        slider.setMin(52000);
        // Adding a plain step would give 57 000; the result has to be a multiple of Step even when
        // the starting value is not.
        QVERIFY(slider.stepThumb(PrixSlider::Lower, 1));
        QCOMPARE(slider.min(), 55000.0);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below the class
// for the test to link.
QTEST_MAIN(TestPrixSlider)
#include "tst_prixslider.moc"
