import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The send button of the mail forms.
Button {
    id: button
    property real textSize

    Layout.alignment: Qt.AlignHCenter
    text: "Envoyer"
    font.pixelSize: button.textSize
    font.bold: true
    opacity: enabled ? 1 : 0.5
    contentItem: Text {
        text: button.text
        font: button.font
        color: "#ffffff"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: "#f5a623"
        opacity: button.down ? 0.7 : 1
    }
}
