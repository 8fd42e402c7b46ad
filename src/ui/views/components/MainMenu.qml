import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The main menu of the home screen.
MainMenuBase {
    id: menu

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        MenuButton {
            objectName: "nouvelles"
            text: "NOUVELLES ANNONCES"
            onClicked: menu.nouvellesPressed()
        }
        MenuButton {
            objectName: "topO"
            text: "TOP OCCASIONS"
            onClicked: menu.topOPressed()
        }
        MenuButton {
            objectName: "search"
            text: "RECHERCHER"
            onClicked: menu.searchPressed()
        }
    }

    component MenuButton: AbstractButton {
        id: control
        Layout.fillWidth: true
        Layout.fillHeight: true
        Accessible.role: Accessible.Button
        Accessible.name: text
        background: Rectangle {
            radius: 4
            color: AppTheme.accent
            opacity: control.down ? AppTheme.pressedOpacity : 1
        }
        FocusRing {}
        contentItem: Label {
            text: control.text
            color: AppTheme.barText
            font.bold: true
            font.pixelSize: AppTheme.menuLabelSize * AppTheme.textScale
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // Larger text goes on a second line before it is cut.
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
        }
    }
}
