import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The dark title bar at the top of a screen.
Rectangle {
    id: heading
    property alias text: label.text
    property real textSize

    Layout.fillWidth: true
    Layout.preferredHeight: label.implicitHeight + heading.textSize
    color: AppTheme.barTop
    // On the bar: a text item is read as a label whatever role it is given.
    Accessible.role: Accessible.Heading
    Accessible.name: label.text

    Label {
        id: label
        objectName: "heading"
        Accessible.ignored: true
        anchors.verticalCenter: parent.verticalCenter
        x: heading.textSize / 2
        width: parent.width - heading.textSize
        color: AppTheme.barText
        font.bold: true
        font.pixelSize: heading.textSize * AppTheme.textScale
        // A narrow column at a larger text size takes a second line before it cuts.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
