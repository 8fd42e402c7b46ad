import QtQuick
import QtQuick.Controls
import Velora

// A screen that is not built yet: it shows its title only.
ScreenBase {
    id: screen
    property string heading: title

    Rectangle {
        anchors.fill: parent
        color: AppTheme.page
    }
    Label {
        anchors.centerIn: parent
        width: parent.width * 0.9
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: screen.heading
        font.bold: true
        font.pixelSize: AppTheme.dotTextSize * AppTheme.textScale
    }
}
