import QtQuick
import QtQuick.Controls
import Velora

// A slide switch used as a check box: a label and a track three times as wide as high.
// Only two looks, off and on; the knob follows a finger that drags it sideways.
CheckBox {
    id: control

    // The colour of the track's "on" part.
    property color symbolColor: AppTheme.accent

    state: AppTheme.slideSwitchState(checked, knob.dragging)
    padding: 0
    spacing: AppTheme.slideSwitchMarkInset
    implicitHeight: AppTheme.slideSwitchMinimumHeight
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked

    SlideSwitch {
        id: knob
        trackWidth: control.indicator.width
        knobWidth: control.indicator.height
        selected: control.checked
        onDragged: (on) => {
            if (on !== control.checked) {
                control.toggle();
                control.toggled();
            }
        }
        onTapped: {
            control.toggle();
            control.toggled();
        }
    }

    indicator: Rectangle {
        implicitHeight: AppTheme.slideSwitchMinimumHeight * 0.75
        implicitWidth: implicitHeight * 3
        x: control.width - width - control.rightPadding
        y: (control.height - height) / 2
        radius: height / 2
        color: AppTheme.chrome
        border.color: AppTheme.mutedText

        Rectangle {
            width: knob.knobX + parent.height / 2
            height: parent.height
            radius: parent.radius
            color: control.symbolColor
            visible: control.checked || knob.dragging
        }
        Rectangle {
            x: knob.knobX
            width: parent.height
            height: parent.height
            radius: height / 2
            color: AppTheme.surface
            border.color: AppTheme.mutedText
        }
        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => knob.press(mouse.x)
            onPositionChanged: (mouse) => knob.move(mouse.x)
            onReleased: knob.release()
        }
    }
    contentItem: Label {
        rightPadding: control.indicator.width + control.spacing
        text: control.text
        color: AppTheme.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
