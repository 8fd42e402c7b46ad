import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A field of the mail forms, drawn flat while it waits and with its border while it is
// being edited; half transparent while the form is disabled.
TextField {
    id: field
    property real textSize

    Layout.fillWidth: true
    font.pixelSize: field.textSize
    selectByMouse: true
    opacity: enabled ? 1 : 0.5
    leftPadding: field.textSize / 2
    rightPadding: field.textSize / 2
    background: Rectangle {
        implicitHeight: field.textSize * 2.4
        radius: 3
        color: field.activeFocus ? "#ffffff" : "#f1f1f1"
        border.width: field.activeFocus ? 1 : 0
        border.color: "#009ab1"
    }
}
