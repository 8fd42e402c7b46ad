/*
 * Turns a touch on a switch into a knob position and a result: press() starts a SlideSwitchDrag,
 * move() feeds it, and release() ends it with dragged(on) or tapped().
 */
#include "ui/views/skins/SlideSwitch.h"

SlideSwitch::SlideSwitch(QObject *parent) : QObject(parent)
{
    connect(this, &SlideSwitch::geometryChanged, this, &SlideSwitch::knobChanged);
}

double SlideSwitch::knobX() const
{
    if (m_drag)
        return m_drag->knobX();
    return m_selected ? std::max(0.0, m_trackWidth - m_knobWidth) : 0.0;
}

void SlideSwitch::press(double x)
{
    m_drag.emplace(m_trackWidth, m_knobWidth, m_selected);
    m_drag->press(x);
}

void SlideSwitch::move(double x)
{
    if (!m_drag)
        return;
    m_drag->move(x);
    if (m_drag->dragging())
        Q_EMIT knobChanged();
}

void SlideSwitch::release()
{
    if (!m_drag)
        return;
    const std::optional<bool> on = m_drag->release();
    // Cleared before the signals go out, so their handlers read the resting knobX().
    m_drag.reset();
    Q_EMIT knobChanged();
    if (on)
        Q_EMIT dragged(*on);
    else
        Q_EMIT tapped();
}
