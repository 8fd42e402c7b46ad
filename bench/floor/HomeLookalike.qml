import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the app's home screen draws, in plain Qt Quick Controls with no app behind it: a title
// bar, the good deal's picture with its captions, three menu buttons, a line of brand tiles
// with their logos, and a footer of three glyphs and labels.
ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true

    required property list<url> logos
    required property url picture

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "Velora"
            font.bold: true
            font.pixelSize: 30
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "<b>BONNES AFFAIRES</b> du moment"
            font.pixelSize: 20
        }

        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: 340
            source: window.picture
            asynchronous: true
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop

            Rectangle {
                width: parent.width
                height: 60
                color: "#80404040"
                Column {
                    x: 8
                    Label { text: "Renault Symbol"; font.pixelSize: 18; color: "white" }
                    Label { text: "21 500 DH"; font.pixelSize: 18; font.bold: true; color: "orange" }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 56
                color: "#303030"
                Label { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Renault Symbol"; font.pixelSize: 20; font.bold: true; color: "white" }
                Label { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; text: "Photo 1/4"; font.pixelSize: 20; color: "white" }
            }
        }

        Repeater {
            model: ["NOUVELLES ANNONCES", "TOP OCCASIONS", "RECHERCHER"]
            delegate: Button {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                font.pixelSize: 14
                font.bold: true
            }
        }

        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            model: window.logos
            delegate: Rectangle {
                required property url modelData
                width: 90
                height: ListView.view.height
                radius: 9
                border.color: "#cccccc"
                Image {
                    anchors.fill: parent
                    anchors.margins: 9
                    source: parent.modelData
                    asynchronous: true
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                }
            }
        }
    }

    footer: ToolBar {
        RowLayout {
            anchors.fill: parent
            Repeater {
                model: [["\u2315", "Rechercher"], ["\u2605", "Ma sélection"], ["\u2139", "À propos"]]
                delegate: Column {
                    required property var modelData
                    Layout.fillWidth: true
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: parent.modelData[0]; font.pixelSize: 26 }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: parent.modelData[1]; font.pixelSize: 13 }
                }
            }
        }
    }
}
