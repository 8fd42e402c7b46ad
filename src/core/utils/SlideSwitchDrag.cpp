/*
 * Tracks one finger on a slide switch through press, move and release. A press records where
 * finger and knob stood, moves place the knob relative to that, and a release settles it at one
 * end.
 */
#include "core/utils/SlideSwitchDrag.h"

#include <algorithm>
#include <cmath>

SlideSwitchDrag::SlideSwitchDrag(double trackWidth, double knobWidth, bool selected)
    : m_trackWidth(trackWidth), m_knobWidth(knobWidth), m_knobX(restX(selected))
{
}

double SlideSwitchDrag::restX(bool selected) const
{
    // A knob wider than its track rests at 0 in both states.
    return selected ? std::max(0.0, m_trackWidth - m_knobWidth) : 0.0;
}

void SlideSwitchDrag::press(double x)
{
    m_pressed = true;
    m_dragging = false;
    m_pressX = x;
    m_knobAtPress = m_knobX;
}

void SlideSwitchDrag::move(double x)
{
    if (!m_pressed)
        return;
    // The threshold holds only until the drag starts; after that the knob also follows small moves
    // back towards the press point.
    if (!m_dragging && std::abs(x - m_pressX) <= DragThreshold)
        return;
    m_dragging = true;
    m_knobX =
        std::clamp(m_knobAtPress + (x - m_pressX), 0.0, std::max(0.0, m_trackWidth - m_knobWidth));
}

std::optional<bool> SlideSwitchDrag::release()
{
    const bool dragged = m_dragging;
    m_pressed = false;
    m_dragging = false;
    if (!dragged)
        return std::nullopt;
    // With a track of 100 and a knob of 40, a left edge at 30 puts the centre at exactly 50, which
    // is off.
    const bool on = m_knobX + m_knobWidth / 2 > m_trackWidth / 2;
    m_knobX = restX(on);
    return on;
}
