import QtQuick
import QtQuick.Controls
import Velora

// A radio button with its label in the radio button's size; `iconPlacement` "right" puts
// the mark at the right edge, inside the padding and centred vertically.
RadioButton {
    id: control

    property string iconPlacement: "left"
    readonly property bool markOnRight: iconPlacement === "right"

    font.pixelSize: AppTheme.radioButtonTextSize * AppTheme.textScale
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    Accessible.name: text

    indicator: Rectangle {
        implicitWidth: control.font.pixelSize * 1.4
        implicitHeight: implicitWidth
        radius: width / 2
        x: control.markOnRight ? control.width - control.rightPadding - width : control.leftPadding
        y: (control.height - height) / 2
        color: AppTheme.surface
        border.color: AppTheme.mutedText
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width
            radius: width / 2
            color: AppTheme.accent
            visible: control.checked
        }
    }
    FocusRing {}
    contentItem: Label {
        leftPadding: control.markOnRight ? 0 : control.indicator.width + control.spacing
        rightPadding: control.markOnRight ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: AppTheme.text
        verticalAlignment: Text.AlignVCenter
    }
}
