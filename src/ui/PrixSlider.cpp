/*
 * Keeps two prices and two thumb positions in step. Written values and keys go from value to
 * position, while a drag goes from position to the nearest step. The thumbs take no press until
 * layOut has run, which happens once the item is complete, in a window and visible, or when it is
 * called directly. A press, its moves and its release form one gesture, under way while m_dragged
 * is set.
 */
#include "ui/PrixSlider.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

/// The height of a line of text of `textSize` pixels.
qreal lineHeight(qreal textSize)
{
    return std::ceil(textSize * 1.25);
}

} // namespace

PrixSlider::PrixSlider(QQuickItem *parent) : QQuickItem(parent)
{
    updateHeight();
}

void PrixSlider::setSizeClass(int sizeClass)
{
    // Only stores and announces the class: layOut reads it once, so a later change leaves the
    // sizes alone.
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

double PrixSlider::valueAt(qreal position, qreal trackWidth)
{
    // Also avoids dividing by zero before the slider has a width. On a 400-pixel track, position
    // 101 is 25.25 steps and gives 125000.
    if (trackWidth <= 0)
        return 0;
    // Halves go up.
    return std::floor(position / trackWidth * Range / Step + 0.5) * Step;
}

QString PrixSlider::valueText(double value)
{
    const QString digits = QString::number(std::llround(std::abs(value)));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: "1250000" gets a space before its second and fifth
        // digits, and "125000" none in front.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QChar::Nbsp;
        grouped += digits.at(i);
    }
    // The limit matches the rounding above, so -0.4 reads as 0 without a sign.
    return (value <= -0.5 ? u"-"_s : QString()) + grouped + QChar::Nbsp + u"DH"_s;
}

qreal PrixSlider::trackWidth() const
{
    return std::max(0.0, width() - 2 * m_thumbWidth);
}

void PrixSlider::setTextScale(qreal scale)
{
    if (std::exchange(m_textScale, scale) == scale)
        return;
    updateHeight();
    Q_EMIT layoutChanged();
}

qreal PrixSlider::thumbY() const
{
    // Only the line of text grows with the user's scale, not the gap below it. As drawn at scale
    // 1: 23 + 9 = 32.
    return lineHeight(m_textSize * m_textScale) + std::round(m_textSize / 2.0);
}

qreal PrixSlider::trackY() const
{
    // Centred on the thumbs.
    return thumbY() + (m_thumbHeight - m_trackHeight) / 2;
}

qreal PrixSlider::positionOf(double value) const
{
    return value / Range * trackWidth();
}

void PrixSlider::setMin(double value)
{
    // NaN compares false with both limits, so the clamp would let it through.
    if (std::isnan(value))
        return;
    m_min = std::clamp(value, 0.0, Range);
    placeLower();
}

void PrixSlider::setMax(double value)
{
    if (std::isnan(value))
        return;
    m_max = std::clamp(value, 0.0, Range);
    placeUpper();
}

void PrixSlider::setRange(double min, double max)
{
    setMin(min);
    setMax(max);
    // Compared after clamping. For 300000 and 100000, the lower value is copied first because
    // setMax overwrites it.
    if (m_min > m_max) {
        const double lower = m_max;
        setMax(m_min);
        setMin(lower);
    }
}

void PrixSlider::placeLower()
{
    // Moved before the signal, which also announces the position and the bar's width.
    m_lowerPosition = positionOf(m_min);
    Q_EMIT minChanged();
}

void PrixSlider::placeUpper()
{
    m_upperPosition = positionOf(m_max);
    Q_EMIT maxChanged();
}

// Resets both values, so a saved budget has to be set after this has run.
void PrixSlider::layOut()
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    const Look &look = Looks[m_sizeClass];
    if (look.textSize > 0)
        m_textSize = look.textSize;
    // Added to the drawn sizes, unlike the text size, which replaces its own; a second run would
    // add them again.
    m_thumbWidth += look.thumbsWider;
    m_thumbHeight += look.thumbsTaller;
    m_trackHeight += look.trackTaller;
    updateHeight();
    Q_EMIT layoutChanged();

    // The whole range until a budget is chosen.
    m_min = 0;
    m_max = Range;
    placeLower();
    placeUpper();
    m_lowerListening = true;
    m_upperListening = true;
}

void PrixSlider::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() == oldGeometry.width())
        return;
    Q_EMIT layoutChanged();
    placeLower();
    placeUpper();
}

std::optional<qreal> PrixSlider::allowedPosition(Thumb thumb, qreal position) const
{
    const qreal lowest = thumb == Lower ? 0 : m_lowerPosition + MinGap;
    const qreal highest = thumb == Lower ? m_upperPosition - MinGap : trackWidth();
    // With the upper thumb at 3, the lower one would have to stand at -2 or less, so it has no
    // place.
    if (lowest > highest)
        return std::nullopt;
    return std::clamp(position, std::max(lowest, 0.0), std::min(highest, trackWidth()));
}

void PrixSlider::pressThumb(Thumb thumb, qreal x)
{
    if (m_dragged || !isListening(thumb))
        return;
    (thumb == Lower ? m_lowerListening : m_upperListening) = false;
    m_dragged = thumb;
    // Pressed at 112 with the thumb at 100, the grip is 12, and a pointer at 150 then asks for
    // 138.
    m_grip = x - (thumb == Lower ? m_lowerPosition : m_upperPosition);
}

void PrixSlider::movePointer(qreal x)
{
    if (!m_dragged)
        return;
    const std::optional<qreal> position = allowedPosition(*m_dragged, x - m_grip);
    if (!position)
        return;
    // The thumb follows the finger; its value is the nearest step.
    const double value = valueAt(*position, trackWidth());
    // Written directly, since setMin and setMax would pull the thumb onto its step, 4 pixels apart
    // on a 400-pixel track.
    if (m_dragged == Lower) {
        m_min = value;
        m_lowerPosition = *position;
        Q_EMIT minChanged();
    } else {
        m_max = value;
        m_upperPosition = *position;
        Q_EMIT maxChanged();
    }
}

void PrixSlider::releasePointer()
{
    // Keeps a stray release before layOut from making the thumbs listen.
    if (!m_dragged)
        return;
    m_dragged.reset();
    m_lowerListening = true;
    m_upperListening = true;
}

bool PrixSlider::stepThumb(Thumb thumb, int steps)
{
    // From the step nearest to the value, so that a key lands on steps only.
    const double current = thumb == Lower ? m_min : m_max;
    // One step up from 123000 rounds to step 25 first and gives 130000.
    const double value = (std::floor(current / Step + 0.5) + steps) * Step;
    const qreal position = positionOf(value);
    // A position that would be pulled back is refused, not shortened: with the upper thumb at 100,
    // the lower one may reach 95 but not 96.
    if (allowedPosition(thumb, position) != position)
        return false;
    if (thumb == Lower)
        setMin(value);
    else
        setMax(value);
    return true;
}

void PrixSlider::updateHeight()
{
    setImplicitHeight(thumbY() + std::max(m_thumbHeight, m_trackHeight));
}

void PrixSlider::componentComplete()
{
    QQuickItem::componentComplete();
    layOutWhenShown();
}

void PrixSlider::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Completion, window and visibility can come in any order, so each of these events tries
    // again.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        layOutWhenShown();
}

void PrixSlider::layOutWhenShown()
{
    if (isComponentComplete() && window() && isVisible())
        layOut();
}
