import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The footer bar: search, favourites and about.
MainFooterBase {
    id: footer
    implicitHeight: AppTheme.pick(130, 80, 44, 66, 88)

    Rectangle {
        anchors.fill: parent
        color: "#1b1b1b"
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        FooterButton {
            objectName: "searchBtn"
            text: "Rechercher"
            glyph: "\u2315"
            enabled: footer.currentButton !== objectName
            onClicked: footer.searchPressed()
        }
        FooterButton {
            objectName: "favorisBtn"
            text: "Ma sélection"
            glyph: "\u2605"
            enabled: footer.currentButton !== objectName
            onClicked: footer.favorisPressed()
        }
        FooterButton {
            objectName: "aproposBtn"
            text: "À propos"
            glyph: "\u2139"
            enabled: footer.currentButton !== objectName
            onClicked: footer.aproposPressed()
        }
    }

    component FooterButton: AbstractButton {
        id: control
        property string glyph
        Layout.fillWidth: true
        Layout.fillHeight: true
        opacity: enabled ? 1 : 0.5
        background: Rectangle { color: control.down ? "#333333" : "transparent" }
        contentItem: Column {
            spacing: 2
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.glyph
                color: "#f5a623"
                font.pixelSize: control.height * 0.4
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.text
                color: "white"
                font.pixelSize: control.height * 0.2
            }
        }
    }
}
