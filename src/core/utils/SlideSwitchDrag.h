#pragma once

#include <optional>

/// The knob of a slide switch under a finger: it follows the finger once the finger has
/// moved more than DragThreshold pixels sideways, kept within the track; on release after
/// such a drag the switch is on when the knob's centre lies in the right half.
class SlideSwitchDrag
{
public:
    static constexpr double DragThreshold = 5;

    /// The track's width and the knob's; `selected` places the knob at rest.
    SlideSwitchDrag(double trackWidth, double knobWidth, bool selected);

    void press(double x);
    void move(double x);
    /// The new selected flag after a drag; none when the finger did not drag, so that the
    /// check box toggles by itself.
    std::optional<bool> release();

    bool dragging() const { return m_dragging; }
    /// Left edge of the knob in the track.
    double knobX() const { return m_knobX; }

private:
    double restX(bool selected) const;

    double m_trackWidth;
    double m_knobWidth;
    double m_knobX;
    double m_pressX = 0;
    double m_knobAtPress = 0;
    bool m_pressed = false;
    bool m_dragging = false;
};
