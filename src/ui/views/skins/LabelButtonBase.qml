import QtQuick
import QtQuick.Controls
import Velora

// A button with a picture and a label: the common part of the mail, telephone and black
// buttons. Pressed, its background drops to the pressed opacity.
AbstractButton {
    id: control

    // The picture: a glyph of the icon typeface (AppTheme.iconFamily).
    property string glyph
    property int textSize: AppTheme.globalTextSize
    property color baseColor: AppTheme.accent
    property color labelColor: AppTheme.barText
    // The size drawn: the user's text scale on the skin's size.
    readonly property real shownTextSize: textSize * AppTheme.textScale

    state: AppTheme.buttonState(enabled, down, hovered)
    hoverEnabled: true
    implicitHeight: Math.max(shownTextSize * 2.6, 32)
    implicitWidth: contentItem.implicitWidth + shownTextSize * 2
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.name: text
    // A screen reader's press is a click, with all that a click tells.
    Accessible.onPressAction: control.clicked()

    background: Rectangle {
        radius: 4
        color: control.baseColor
        opacity: control.state === "down" ? AppTheme.pressedOpacity : 1
    }

    FocusRing {}

    // The picture and label stay centred when the button is wider than they are.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: control.shownTextSize * 0.5
            Label {
                visible: control.glyph.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: control.glyph
                color: control.labelColor
                font.family: AppTheme.iconFamily
                font.pixelSize: control.shownTextSize * 1.2
                Accessible.ignored: true
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                color: control.labelColor
                font.pixelSize: control.shownTextSize
                font.bold: true
            }
        }
    }
}
