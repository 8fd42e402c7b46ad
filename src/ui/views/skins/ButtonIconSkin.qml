import QtQuick
import QtQuick.Controls
import Velora

// A picture-only button; pressed, the picture drops to the pressed opacity.
AbstractButton {
    id: control

    property string glyph
    property color glyphColor: AppTheme.accent

    state: AppTheme.buttonState(enabled, down, hovered)
    hoverEnabled: true
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()

    background: Item {}
    contentItem: Label {
        text: control.glyph
        color: control.glyphColor
        font.family: AppTheme.iconFamily
        opacity: control.state === "down" ? AppTheme.pressedOpacity : 1
        font.pixelSize: control.height * 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
