import QtQuick
import QtQuick.Controls
import Velora

// "N nouvelles annonces pour votre recherche": a bar over the home that opens the results.
// It stays on the display with no height while there is nothing to tell, so that its
// mediator runs the count.
NewAdsBannerBase {
    id: banner
    readonly property bool shown: banner.count > 0
    implicitHeight: label.implicitHeight + AppTheme.globalTextSize
    clip: true
    activeFocusOnTab: banner.shown
    Accessible.ignored: !banner.shown
    Accessible.role: Accessible.Button
    Accessible.name: banner.text
    Accessible.onPressAction: banner.tapped()
    Keys.onReturnPressed: banner.tapped()
    Keys.onEnterPressed: banner.tapped()
    Keys.onSpacePressed: banner.tapped()

    Rectangle {
        anchors.fill: parent
        visible: banner.shown
        color: tap.pressed ? AppTheme.rowDown : AppTheme.accent
        border.width: banner.activeFocus ? 2 : 0
        border.color: AppTheme.barTop
    }
    Row {
        anchors.centerIn: parent
        visible: banner.shown
        spacing: AppTheme.globalTextSize / 2
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: "\ue7f4" // notifications
            font.family: AppTheme.iconFamily
            font.pixelSize: AppTheme.globalTextSize * 1.2 * AppTheme.textScale
            color: AppTheme.barTop
            Accessible.ignored: true
        }
        Label {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, banner.width - AppTheme.globalTextSize * 3)
            text: banner.text
            font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
            font.bold: true
            elide: Text.ElideRight
            color: AppTheme.barTop
            Accessible.ignored: true
        }
    }
    TapHandler {
        id: tap
        enabled: banner.shown
        onTapped: banner.tapped()
    }
}
