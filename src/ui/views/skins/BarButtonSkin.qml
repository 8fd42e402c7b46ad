import QtQuick
import QtQuick.Controls
import Velora

// A picture-only button of the header or the footer, with an optional label under the
// picture. Pressed, a drop shadow shows under the picture and the picture drops to the
// pressed opacity.
AbstractButton {
    id: control

    property string glyph
    property real glyphSize: height * 0.5
    property real labelSize: height * 0.2

    state: AppTheme.buttonState(enabled, down, hovered)
    hoverEnabled: true
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.name: text
    // A screen reader's press is a click, with all that a click tells.
    Accessible.onPressAction: control.clicked()

    background: Item {}

    FocusRing {}

    contentItem: Column {
        spacing: 2
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: childrenRect.width
            height: childrenRect.height
            // The shadow: distance 1, straight down, strength 0.5.
            Label {
                x: 0
                y: 1
                visible: control.state === "down"
                text: control.glyph
                color: AppTheme.shadow
                font.family: AppTheme.iconFamily
                font.pixelSize: control.glyphSize
                Accessible.ignored: true
            }
            Label {
                text: control.glyph
                color: AppTheme.accent
                font.family: AppTheme.iconFamily
                opacity: control.state === "down" ? AppTheme.pressedOpacity : 1
                font.pixelSize: control.glyphSize
                Accessible.ignored: true
            }
        }
        Label {
            visible: control.text.length > 0 && control.labelSize > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: control.text
            color: AppTheme.barText
            font.pixelSize: control.labelSize * AppTheme.textScale
            Accessible.ignored: true
        }
    }
}
