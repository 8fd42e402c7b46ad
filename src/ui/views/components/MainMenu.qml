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
        background: Rectangle {
            radius: 4
            color: control.down ? "#d48806" : "#f5a623"
        }
        contentItem: Text {
            text: control.text
            color: "white"
            font.bold: true
            font.pixelSize: 9
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
