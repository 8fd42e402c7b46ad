import QtQuick
import QtQuick.Controls
import Velora

// A check box of the size class's size: the box on a chrome-coloured square inset by the
// border size, then the label after the gap.
CheckBox {
    id: control

    spacing: AppTheme.checkBoxGap
    padding: 0
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    Accessible.name: text
    // A screen reader's press or toggle is a user's toggle, with all that one tells.
    Accessible.onPressAction: { control.toggle(); control.toggled(); }
    Accessible.onToggleAction: { control.toggle(); control.toggled(); }

    indicator: Item {
        implicitWidth: AppTheme.checkBoxMinimumSize
        implicitHeight: AppTheme.checkBoxMinimumSize
        x: control.leftPadding
        y: (control.height - height) / 2
        Rectangle {
            anchors { fill: parent; margins: AppTheme.checkBoxBorderSize }
            radius: AppTheme.checkBoxBorderSize / 2
            color: AppTheme.chrome
            border.color: AppTheme.mutedText
        }
        Label {
            anchors.centerIn: parent
            visible: control.checked
            text: "\ue5ca" // check
            color: AppTheme.accent
            font.family: AppTheme.iconFamily
            font.pixelSize: parent.height * 0.6
            font.bold: true
            Accessible.ignored: true
        }
    }
    FocusRing {}
    contentItem: Label {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        color: AppTheme.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
