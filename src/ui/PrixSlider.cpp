/*
 * Converts between thumb positions in pixels and stepped values, and keeps the values, bars and
 * heights that the drawn slider reads. A drag stores its stepped value and then places the thumb,
 * while written values and key steps go the other way, from value to position. Both directions
 * divide by or scale with the current track width, so a new width needs both thumbs placed again.
 * Layout runs once and sets the grip margins that translate pointer positions, and until then no
 * thumb accepts a press.
 */
#include "PrixSlider.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

PrixSlider::PrixSlider(QQuickItem *parent) : QQuickItem(parent)
{
    updateHeight();
}

void PrixSlider::setSizeClass(int sizeClass)
{
    if (std::exchange(m_sizeClass, SizeClass(sizeClass)) != SizeClass(sizeClass))
        Q_EMIT sizeClassChanged();
}

// On a 370 pixel track, position 100 is 27.03 steps along, which becomes step 27 and the value
// 135000.
double PrixSlider::valueAt(qreal position, qreal trackWidth)
{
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
        // A space goes in wherever a multiple of three digits remains: 125000 is split before its
        // fourth digit.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u' ';
        grouped += digits.at(i);
    }
    // The sign follows the rounding above, so -0.4 reads "0 DH" without a minus.
    return (value <= -0.5 ? u"-"_s : QString()) + grouped + u" DH"_s;
}

qreal PrixSlider::positionOf(double value) const
{
    return value / Range * m_trackWidth;
}

void PrixSlider::setMin(double value)
{
    m_min = value;
    placeLower(positionOf(value));
}

void PrixSlider::setMax(double value)
{
    m_max = value;
    placeUpper(positionOf(value));
}

void PrixSlider::placeLower(qreal position)
{
    m_lowerPosition = position;
    m_minBarWidth = position;
    Q_EMIT minChanged();
}

void PrixSlider::placeUpper(qreal position)
{
    m_upperPosition = position;
    m_maxBarWidth = position;
    Q_EMIT maxChanged();
}

void PrixSlider::layOut()
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    const Look &look = Looks[m_sizeClass];
    if (look.textSize > 0)
        m_textSize = look.textSize;
    m_valueTextY += look.valueTextsDown;
    m_captionY += look.captionsDown;
    // From the thumbs as drawn, before they are resized.
    m_minMarge = m_thumbWidth / 2;
    // From the drawn thumb width of 30 this gives 30 * 2 - 10 = 50, or 30 * 1.5 = 45.
    m_maxMarge = m_thumbWidth * look.upperGripFactor + look.upperGripAdd;
    m_padding = look.padding;
    m_thumbWidth += look.thumbsWider;
    m_thumbHeight += look.thumbsTaller;
    m_thumbY += look.thumbsDown;
    m_trackHeight += look.trackTaller;
    updateHeight();
    Q_EMIT layoutChanged();

    m_minBarWidth = m_lowerPosition;
    m_maxBarWidth = m_upperPosition;
    // A value written before the layout comes back from its position here, rounded to a step.
    m_min = valueAt(m_lowerPosition, m_trackWidth);
    m_max = valueAt(m_upperPosition, m_trackWidth);
    m_lowerListening = true;
    m_upperListening = true;
    Q_EMIT minChanged();
    Q_EMIT maxChanged();
}

void PrixSlider::setSliderWidth(qreal width)
{
    setWidth(width);
    // The padding is 0 until layOut() has run, so the track would take the full width before that.
    m_trackWidth = width - m_padding;
    m_minBarWidth = m_trackWidth;
    m_maxBarWidth = m_trackWidth;
    if (m_upperPosition > m_maxBarWidth)
        m_upperPosition = m_maxBarWidth - 50;
    m_minBarWidth = m_lowerPosition;
    m_maxBarWidth = m_upperPosition;
    if (m_sizeClass == SizeClass::Width1080) {
        m_trackWidth -= 60;
        setX(x() + 25);
    }
    Q_EMIT layoutChanged();
    // The thumbs keep their pixels through the resize, then move to the exact position of the
    // nearest step.
    setMin(valueAt(m_lowerPosition, m_trackWidth));
    setMax(valueAt(m_upperPosition, m_trackWidth));
}

bool PrixSlider::acceptsLower(qreal x) const
{
    return x >= m_minMarge && x <= m_trackWidth && m_upperPosition - (x - m_minMarge) >= MinGap;
}

bool PrixSlider::acceptsUpper(qreal x) const
{
    return x >= 0 && x <= m_trackWidth + m_maxMarge && x - m_maxMarge - m_lowerPosition >= MinGap;
}

void PrixSlider::pressThumb(Thumb thumb)
{
    if (m_dragged || !isListening(thumb))
        return;
    (thumb == Lower ? m_lowerListening : m_upperListening) = false;
    m_dragged = thumb;
}

void PrixSlider::movePointer(qreal x)
{
    if (m_dragged == Lower && acceptsLower(x)) {
        // Set before placing, because placeLower() emits minChanged and readers must find the new
        // value. A refused move leaves the thumb where it was.
        m_min = valueAt(x - m_minMarge, m_trackWidth);
        placeLower(x - m_minMarge);
    } else if (m_dragged == Upper && acceptsUpper(x)) {
        m_max = valueAt(x - m_maxMarge, m_trackWidth);
        placeUpper(x - m_maxMarge);
    }
}

void PrixSlider::releasePointer()
{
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
    const double value = (std::floor(current / Step + 0.5) + steps) * Step;
    const qreal position = positionOf(value);
    if (thumb == Lower) {
        // On a 370 pixel track one step is 3.7 pixels, under MinGap, so keys keep the thumbs two
        // steps apart.
        if (!acceptsLower(position + m_minMarge))
            return false;
        setMin(value);
    } else {
        if (!acceptsUpper(position + m_maxMarge))
            return false;
        setMax(value);
    }
    return true;
}

qreal PrixSlider::innerY() const
{
    // The value texts may be moved above the drawn top.
    return -std::min({m_valueTextY, m_captionY, m_trackY, m_thumbY, qreal(0)});
}

void PrixSlider::updateHeight()
{
    const qreal textHeight = std::ceil(m_textSize * 1.25);
    const qreal bottom = std::max({m_valueTextY + textHeight, m_captionY + textHeight,
                                   m_trackY + m_trackHeight, m_thumbY + m_thumbHeight});
    // The drawn artwork gives 66, the bottom of its thumbs at 26 + 40.
    setImplicitHeight(innerY() + bottom);
}

void PrixSlider::componentComplete()
{
    // The base call comes first, since isComponentComplete() holds only after it.
    QQuickItem::componentComplete();
    layOutWhenShown();
}

void PrixSlider::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        layOutWhenShown();
}

void PrixSlider::layOutWhenShown()
{
    if (isComponentComplete() && window() && isVisible())
        layOut();
}
