#pragma once

#include "core/utils/SlideSwitchDrag.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The knob of MobileCheckBoxSkin under a finger, for QML: the track reports the finger,
/// this says where the knob is and what a release means.
class SlideSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double trackWidth MEMBER m_trackWidth NOTIFY geometryChanged)
    Q_PROPERTY(double knobWidth MEMBER m_knobWidth NOTIFY geometryChanged)
    Q_PROPERTY(bool selected MEMBER m_selected NOTIFY geometryChanged)
    Q_PROPERTY(double knobX READ knobX NOTIFY knobChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY knobChanged)

public:
    explicit SlideSwitch(QObject *parent = nullptr);

    double knobX() const;
    bool dragging() const { return m_drag && m_drag->dragging(); }

    Q_INVOKABLE void press(double x);
    Q_INVOKABLE void move(double x);
    /// Ends the touch: emits `dragged` after a drag; otherwise emits `tapped`, and the
    /// check box toggles itself.
    Q_INVOKABLE void release();

Q_SIGNALS:
    void geometryChanged();
    void knobChanged();
    void dragged(bool on);
    void tapped();

private:
    double m_trackWidth = 0;
    double m_knobWidth = 0;
    bool m_selected = false;
    std::optional<SlideSwitchDrag> m_drag;
};
