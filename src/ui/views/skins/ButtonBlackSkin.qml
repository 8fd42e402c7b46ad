import QtQuick
import Velora

// A button on a two-layer background, both layers dimmed together when pressed.
LabelButtonBase {
    id: control
    textSize: AppTheme.buttonBlackTextSize

    background: Item {
        opacity: control.state === "down" ? AppTheme.pressedOpacity : 1
        Rectangle {
            anchors.fill: parent
            radius: 4
            color: AppTheme.barBottom
        }
        Rectangle {
            anchors { fill: parent; margins: 2 }
            radius: 3
            gradient: Gradient {
                GradientStop { position: 0; color: AppTheme.barTop }
                GradientStop { position: 1; color: AppTheme.barBottom }
            }
        }
    }
}
