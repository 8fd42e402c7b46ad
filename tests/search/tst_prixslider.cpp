/*
 * Drives a price range of 0 to 500 000 with two thumbs through its public methods and reads back
 * values, texts and geometry. The order of setup matters: the size class comes first, then
 * layOut(), which takes the thumb and track sizes from it, then the width, from which the track
 * length and thumb positions follow. Values and positions describe one state: writing a value
 * moves its thumb, and dragging a thumb gives a value rounded to 5 000. Written ranges, drags and
 * keys are tried at a width of 450 with thumbs 30 wide, which leaves a track of 390 and makes one
 * step 3.9 long.
 */
#include "ui/PrixSlider.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// A slider laid out in `sizeClass` and `width` wide, as the search form makes it.
struct Slider
{
    // layOut() has to find the size class already set, because calling it again changes nothing.
    explicit Slider(SizeClass sizeClass, qreal width)
    {
        slider.setSizeClass(int(sizeClass));
        slider.layOut();
        slider.setWidth(width);
    }
    PrixSlider slider;
};

/// "125 000 DH" with the no-break spaces the slider writes.
QString dh(const char *text)
{
    // The space before the currency is replaced as well as those between the digit groups, so
    // expected texts can be typed with ordinary spaces.
    return QString::fromUtf8(text).replace(u' ', QChar::Nbsp);
}

/// Where the knobs' outer edges stand, in the slider's coordinates.
qreal lowerKnobLeft(const PrixSlider &slider)
{
    // Positions count from the start of the track, and innerX() shifts them into the slider. The
    // lower thumb lies wholly to the left of its position, so at position 0 its outer edge is at 0
    // when innerX() equals one thumb width.
    return slider.innerX() + slider.lowerPosition() - slider.thumbWidth();
}
// The upper thumb lies wholly to the right of its position: with a width of 450 and the thumb at
// the end, 30 + 390 + 30 = 450. Thumbs at equal positions therefore touch without overlapping.
qreal upperKnobRight(const PrixSlider &slider)
{
    return slider.innerX() + slider.upperPosition() + slider.thumbWidth();
}

} // namespace

Q_DECLARE_METATYPE(SizeClass)

/// The price range's arithmetic without a window: values of positions, texts, the layout of
/// each size class and width, written values, and the limits of drags and keys.
class TestPrixSlider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << dh("0 DH");
        QTest::newRow("three digits") << 999.0 << dh("999 DH");
        QTest::newRow("four digits") << 5000.0 << dh("5 000 DH");
        QTest::newRow("six digits") << 125000.0 << dh("125 000 DH");
        QTest::newRow("the top") << 500000.0 << dh("500 000 DH");
        QTest::newRow("seven digits") << 1234567.0 << dh("1 234 567 DH");
    }
    void valueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PrixSlider::valueText(value), text);
        // The two texts have just compared equal, so this also shows that the slider's own text
        // has no ordinary space at which a line could break.
        QVERIFY(!text.contains(u' '));
    }

    void valueAt_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("trackWidth");
        QTest::addColumn<double>("value");
        QTest::newRow("start") << 0.0 << 370.0 << 0.0;
        QTest::newRow("end") << 370.0 << 370.0 << 500000.0;
        // The value is the position's share of the track times the range: 185 / 370 is one half,
        // hence 250 000.
        QTest::newRow("middle") << 185.0 << 370.0 << 250000.0;
        // A step is one pixel on a track of 100.
        QTest::newRow("half a step goes up") << 2.5 << 100.0 << 15000.0;
        // 2.49 on a track of 100 is 12 450, nearer to 10 000 than to 15 000. The row above gives
        // 12 500, exactly halfway, which rounds up.
        QTest::newRow("less than half goes down") << 2.49 << 100.0 << 10000.0;
        // A track without length must give 0 and not the result of a division by zero.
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
        QTest::addColumn<QSizeF>("thumb");
        QTest::addColumn<qreal>("trackHeight");
        // The drawn thumbs are 30 by 40, the drawn track 10 high.
        QTest::newRow("width1080") << SizeClass::Width1080 << 35 << QSizeF(50, 80) << 30.0;
        // The track height does not follow the thumb size: this thumb is as large as that of
        // width1080, yet the track keeps its drawn height of 10.
        QTest::newRow("tablet") << SizeClass::Tablet << 27 << QSizeF(50, 80) << 10.0;
        QTest::newRow("dpi160") << SizeClass::Dpi160 << 13 << QSizeF(20, 20) << 10.0;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << 18 << QSizeF(30, 40) << 10.0;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << 23 << QSizeF(50, 80) << 10.0;
    }
    void layoutBySizeClass()
    {
        QFETCH(SizeClass, sizeClass);
        PrixSlider slider;
        slider.setSizeClass(int(sizeClass));
        slider.layOut();
        QTEST(slider.textSize(), "textSize");
        QTEST(QSizeF(slider.thumbWidth(), slider.thumbHeight()), "thumb");
        QTEST(slider.trackHeight(), "trackHeight");
        // The thumbs sit on the track, below the line of texts, inside the slider's height.
        QCOMPARE(slider.trackY() + slider.trackHeight() / 2,
                 slider.thumbY() + slider.thumbHeight() / 2);
        // The line of text takes 1.25 times the text size, rounded up: at dpi240, 18 * 1.25 =
        // 22.5, so the thumbs start at 23 or lower.
        QVERIFY(slider.thumbY() >= std::ceil(slider.textSize() * 1.25));
        QCOMPARE(slider.implicitHeight(), slider.thumbY() + slider.thumbHeight());
        // The whole range until a budget is chosen.
        QCOMPARE(slider.min(), 0.0);
        QCOMPARE(slider.max(), PrixSlider::Range);
        QVERIFY(slider.isListening(PrixSlider::Lower) && slider.isListening(PrixSlider::Upper));

        // A second showing lays nothing out again.
        slider.setMax(100000);
        // Had the layout run again, it would have put back the whole range and lost the 100 000
        // just chosen.
        slider.layOut();
        QCOMPARE(slider.max(), 100000.0);
        QTEST(QSizeF(slider.thumbWidth(), slider.thumbHeight()), "thumb");
    }

    void aLargerTextScaleKeepsTheTextsAboveTheThumbs()
    {
        Slider s(SizeClass::Dpi240, 450);
        PrixSlider &slider = s.slider;
        const qreal height = slider.implicitHeight();
        slider.setTextScale(2);
        // The scale applies to a slider already laid out. Here the texts need 18 * 2 * 1.25 = 45,
        // so the thumbs move down and the height grows with them.
        QVERIFY(slider.thumbY() >= std::ceil(slider.textSize() * 2 * 1.25));
        QCOMPARE(slider.implicitHeight(), slider.thumbY() + slider.thumbHeight());
        QVERIFY(slider.implicitHeight() > height);
    }

    /// Each profile's form width in portrait and landscape (the screen less the form's
    /// spacing on both sides), then the other orientation's, as a rotation gives it.
    void aNewWidthLaysTheTrackOutAgain_data()
    {
        QTest::addColumn<SizeClass>("sizeClass");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("rotated");
        QTest::newRow("dpi160") << SizeClass::Dpi160 << 300.0 << 460.0;
        QTest::newRow("dpi160 landscape") << SizeClass::Dpi160 << 460.0 << 300.0;
        QTest::newRow("dpi240") << SizeClass::Dpi240 << 450.0 << 600.0;
        QTest::newRow("dpi240 landscape") << SizeClass::Dpi240 << 600.0 << 450.0;
        QTest::newRow("dpi320") << SizeClass::Dpi320 << 680.0 << 1240.0;
        QTest::newRow("dpi320 landscape") << SizeClass::Dpi320 << 1240.0 << 680.0;
        QTest::newRow("width1080") << SizeClass::Width1080 << 1030.0 << 1870.0;
        QTest::newRow("width1080 landscape") << SizeClass::Width1080 << 1870.0 << 1030.0;
        QTest::newRow("tablet") << SizeClass::Tablet << 560.0 << 984.0;
        QTest::newRow("tablet landscape") << SizeClass::Tablet << 984.0 << 560.0;
    }
    void aNewWidthLaysTheTrackOutAgain()
    {
        QFETCH(SizeClass, sizeClass);
        QFETCH(qreal, width);
        QFETCH(qreal, rotated);
        Slider s(sizeClass, width);
        PrixSlider &slider = s.slider;
        for (const qreal w : {width, rotated}) {
            slider.setWidth(w);
            // One thumb width is kept free on each side of the track so that both knobs fit at the
            // ends: a width of 300 with thumbs of 20 leaves 260.
            QCOMPARE(slider.trackWidth(), w - 2 * slider.thumbWidth());
            // The whole range: the upper thumb at the track's end, both knobs inside.
            QCOMPARE(slider.min(), 0.0);
            QCOMPARE(slider.max(), PrixSlider::Range);
            QCOMPARE(slider.upperPosition(), slider.trackWidth());
            QCOMPARE(slider.maxBarWidth(), slider.trackWidth());
            QCOMPARE(lowerKnobLeft(slider), 0.0);
            QCOMPARE(upperKnobRight(slider), w);
        }
        // A chosen budget keeps its values and moves its thumbs with the width.
        slider.setRange(100000, 250000);
        slider.setWidth(width);
        QCOMPARE(slider.lowerPosition(), slider.trackWidth() / 5);
        QCOMPARE(slider.upperPosition(), slider.trackWidth() / 2);
        QCOMPARE(slider.max(), 250000.0);
        QCOMPARE(slider.maxText(), dh("250 000 DH"));
    }

    void writtenValuesAreClampedAndOrdered_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("shownMin");
        QTest::addColumn<double>("shownMax");
        const double nan = qQNaN();
        QTest::newRow("inside") << 50000.0 << 200000.0 << 50000.0 << 200000.0;
        // Written values are kept as they are: 52 000 is not rounded to a step, and both ends may
        // be equal although a drag keeps the thumbs apart.
        QTest::newRow("off the steps") << 52000.0 << 52000.0 << 52000.0 << 52000.0;
        // Ends given in the wrong order are exchanged, not refused.
        QTest::newRow("inverted") << 400000.0 << 20000.0 << 20000.0 << 400000.0;
        QTest::newRow("beyond the range") << -1e300 << 1e300 << 0.0 << 500000.0;
        // Both ends are limited to 500 000, which leaves an empty range at the top.
        QTest::newRow("both above") << 700000.0 << 600000.0 << 500000.0 << 500000.0;
        // A value that is not a number opens its own end of the range, 0 for the minimum and 500
        // 000 for the maximum, and leaves the other end as written.
        QTest::newRow("no number for min") << nan << 200000.0 << 0.0 << 200000.0;
        QTest::newRow("no number for max") << 50000.0 << nan << 50000.0 << 500000.0;
    }
    void writtenValuesAreClampedAndOrdered()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, shownMin);
        QFETCH(double, shownMax);
        Slider s(SizeClass::Dpi240, 450);
        PrixSlider &slider = s.slider;
        slider.setRange(min, max);
        QCOMPARE(slider.min(), shownMin);
        QCOMPARE(slider.max(), shownMax);
        QCOMPARE(slider.minText(), PrixSlider::valueText(shownMin));
        QCOMPARE(slider.maxText(), PrixSlider::valueText(shownMax));
        // The thumbs stand on the track at what they show.
        QCOMPARE(slider.lowerPosition(), shownMin / PrixSlider::Range * slider.trackWidth());
        QCOMPARE(slider.upperPosition(), shownMax / PrixSlider::Range * slider.trackWidth());
        QVERIFY(lowerKnobLeft(slider) >= 0 && upperKnobRight(slider) <= slider.width());
    }

    void drag_data()
    {
        QTest::addColumn<PrixSlider::Thumb>("thumb");
        QTest::addColumn<qreal>("pointer");
        QTest::addColumn<qreal>("position");
        // dpi240, 450 wide: track 390; the lower thumb at 39 (50 000), the upper at 156
        // (200 000), each pressed 10 right of its position.
        QTest::newRow("lower, in range") << PrixSlider::Lower << 99.0 << 89.0;
        QTest::newRow("lower, to the start") << PrixSlider::Lower << 10.0 << 0.0;
        QTest::newRow("lower, left of the start") << PrixSlider::Lower << -50.0 << 0.0;
        QTest::newRow("lower, 5 before the upper") << PrixSlider::Lower << 161.0 << 151.0;
        // The lower thumb stops 5 before the upper one, at 156 - 5 = 151. The row above reaches
        // that limit exactly, and this one runs far past it.
        QTest::newRow("lower, past the upper") << PrixSlider::Lower << 300.0 << 151.0;
        QTest::newRow("upper, in range") << PrixSlider::Upper << 310.0 << 300.0;
        QTest::newRow("upper, to the end") << PrixSlider::Upper << 400.0 << 390.0;
        QTest::newRow("upper, past the end") << PrixSlider::Upper << 600.0 << 390.0;
        // The mirrored limit: the upper thumb comes no closer than 39 + 5 = 44.
        QTest::newRow("upper, 5 after the lower") << PrixSlider::Upper << 54.0 << 44.0;
        QTest::newRow("upper, past the lower") << PrixSlider::Upper << 0.0 << 44.0;
    }
    void drag()
    {
        QFETCH(PrixSlider::Thumb, thumb);
        QFETCH(qreal, pointer);
        QFETCH(qreal, position);
        Slider s(SizeClass::Dpi240, 450);
        PrixSlider &slider = s.slider;
        slider.setRange(50000, 200000);
        const bool lower = thumb == PrixSlider::Lower;
        const auto positionOf = [&] {
            return lower ? slider.lowerPosition() : slider.upperPosition();
        };

        // The distance between pointer and thumb at the press is kept during the drag, so the
        // thumb does not jump: with 10 between them, a pointer at 99 puts it at 89.
        slider.pressThumb(thumb, positionOf() + 10);
        QVERIFY(!slider.isListening(thumb));
        slider.movePointer(pointer);
        QCOMPARE(positionOf(), position);
        QCOMPARE(lower ? slider.minBarWidth() : slider.maxBarWidth(), position);
        // Only the value is rounded, not the position. A thumb at 89 of 390 is at about 114 103,
        // which gives 115 000, while the thumb itself stays at 89.
        QCOMPARE(lower ? slider.min() : slider.max(),
                 PrixSlider::valueAt(position, slider.trackWidth()));
        slider.releasePointer();
        QVERIFY(slider.isListening(PrixSlider::Lower) && slider.isListening(PrixSlider::Upper));
        // Without a press the pointer moves nothing.
        slider.movePointer(pointer + 20);
        QCOMPARE(positionOf(), position);
    }

    void dragTowardsTheOtherThumbStopsFiveBefore()
    {
        Slider s(SizeClass::Dpi240, 450);
        PrixSlider &slider = s.slider;
        slider.setMax(250000);
        // The lower thumb is at 0 and is pressed exactly there, so each pointer position below is
        // also the thumb position asked for.
        slider.pressThumb(PrixSlider::Lower, 0);
        // The upper thumb is pressed through nothing while the lower one is dragged.
        slider.pressThumb(PrixSlider::Upper, slider.upperPosition());
        QSet<double> values;
        // The sweep runs to the end of the track, well past the upper thumb at 195, so the later
        // moves all meet the limit.
        for (qreal x = 0; x <= 390; x += 1) {
            slider.movePointer(x);
            values.insert(slider.min());
            QVERIFY(std::fmod(slider.min(), PrixSlider::Step) == 0);
        }
        slider.releasePointer();
        QCOMPARE(slider.lowerPosition(), slider.upperPosition() - PrixSlider::MinGap);
        QCOMPARE(slider.max(), 250000.0);
        QVERIFY(values.contains(125000));
        // The thumb stops at 195 - 5 = 190, which is about 243 590 and rounds to 245 000.
        QCOMPARE(slider.minText(), dh("245 000 DH"));
    }

    void keysMoveByOneStepWithinTheDragLimits()
    {
        Slider s(SizeClass::Dpi240, 450);
        PrixSlider &slider = s.slider;
        // A thumb already at its end of the range returns false and keeps its value, which also
        // lets the loop further down stop.
        QVERIFY(!slider.stepThumb(PrixSlider::Lower, -1));
        QVERIFY(!slider.stepThumb(PrixSlider::Upper, 1));
        QCOMPARE(slider.min(), 0.0);
        QCOMPARE(slider.max(), 500000.0);

        QVERIFY(slider.stepThumb(PrixSlider::Lower, 1));
        QCOMPARE(slider.min(), 5000.0);
        QCOMPARE(slider.minText(), dh("5 000 DH"));
        QVERIFY(slider.stepThumb(PrixSlider::Upper, -1));
        QCOMPARE(slider.max(), 495000.0);

        // Up to the other thumb, then no closer than a drag may come.
        slider.setMax(100000);
        int steps = 0;
        while (slider.stepThumb(PrixSlider::Lower, 1))
            ++steps;
        // The upper thumb is now at 78. At 90 000 the lower one is at 70.2, a gap of 7.8; 95 000
        // would leave 3.9, below the minimum of 5, so that step is refused. From 5 000 to 90 000
        // makes 17 steps.
        QCOMPARE(slider.min(), 90000.0);
        QCOMPARE(steps, 17);
        QVERIFY(slider.upperPosition() - slider.lowerPosition() >= PrixSlider::MinGap);
        // The same gap binds the other thumb: 95 000 would bring it within 3.9 of the lower one.
        QVERIFY(!slider.stepThumb(PrixSlider::Upper, -1));

        // A value off the steps comes back onto them.
        slider.setMin(52000);
        // The step ends on a multiple of 5 000, so 52 000 goes to 55 000 and not to 57 000.
        QVERIFY(slider.stepThumb(PrixSlider::Lower, 1));
        QCOMPARE(slider.min(), 55000.0);
    }
};

QTEST_MAIN(TestPrixSlider)
#include "tst_prixslider.moc"
