import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the app's home screen draws at its default size (480×800 at 240 dpi), in plain Qt
// Quick items with no app behind it and no effect the app lacks: the title bar, the good deal's
// picture under its caption band, the heading over it, three flat menu buttons, a line of
// brand tiles with their logos, and the footer's three glyphs and labels. The sizes and
// colours are the app's own for that size class; bench_startup compares a picture of this
// window with one of the app's home.
ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    color: "#fafafa"
    background: null

    required property list<url> logos
    required property url picture
    required property string title
    required property string prix
    required property string textFamily
    required property string iconFamily

    readonly property color accent: "#f5a623"
    readonly property color barTop: "#2b2b2b"
    readonly property color barBottom: "#111111"
    readonly property int tile: 90

    component Bar: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: window.barTop }
            GradientStop { position: 1; color: window.barBottom }
        }
    }

    component Caption: Text {
        font.family: window.textFamily
        color: "white"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Bar {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            Caption {
                anchors.centerIn: parent
                text: "Velora"
                color: window.accent
                font.bold: true
                font.pixelSize: 30
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            color: window.barTop
            Row {
                anchors.centerIn: parent
                spacing: 20 / 3
                Caption { text: "BONNES AFFAIRES"; color: window.accent; font.bold: true; font.pixelSize: 20 }
                Caption { text: "du moment"; font.pixelSize: 20 }
            }
        }

        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: (800 - 60 - 66 - window.tile) * 0.65 - 36
            source: window.picture
            asynchronous: true
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop
            verticalAlignment: Image.AlignBottom
            clip: true

            Rectangle {
                width: parent.width
                height: texts.implicitHeight + 18
                color: "#99000000"
                Column {
                    id: texts
                    x: 9
                    anchors.verticalCenter: parent.verticalCenter
                    Caption { text: window.title; font.pixelSize: 18 }
                    Caption { text: window.prix; color: window.accent; font.bold: true; font.pixelSize: 18 }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            // The margins come on top of the preferred height.
            Layout.preferredHeight: (800 - 60 - 66 - window.tile) * 0.35 - 12
            Layout.margins: 6
            spacing: 6
            Repeater {
                model: ["NOUVELLES ANNONCES", "TOP OCCASIONS", "RECHERCHER"]
                delegate: Rectangle {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 4
                    color: window.accent
                    Caption {
                        anchors.centerIn: parent
                        text: parent.modelData
                        font.bold: true
                        font.pixelSize: 16
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: window.tile
            color: "#f4f4f4"

            ListView {
                anchors.fill: parent
                orientation: ListView.Horizontal
                interactive: false
                model: window.logos
                delegate: Item {
                    id: cell
                    required property url modelData
                    width: window.tile
                    height: window.tile
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: cell.width / 16
                        radius: width / 10
                        border.color: "#dddddd"
                        Image {
                            anchors.fill: parent
                            anchors.margins: parent.width / 10
                            source: cell.modelData
                            asynchronous: true
                            sourceSize.width: width
                            sourceSize.height: height
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                }
            }

            // The line's fading ends.
            Rectangle {
                width: window.tile / 4
                height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#f4f4f4" }
                    GradientStop { position: 1; color: "#00f4f4f4" }
                }
            }
            Rectangle {
                anchors.right: parent.right
                width: window.tile / 4
                height: parent.height
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#00f4f4f4" }
                    GradientStop { position: 1; color: "#f4f4f4" }
                }
            }
        }

        Bar {
            Layout.fillWidth: true
            Layout.preferredHeight: 66
            RowLayout {
                anchors.fill: parent
                spacing: 0
                Repeater {
                    model: [["\ue8b6", "Rechercher"], ["\ue838", "Ma sélection"], ["\ue88e", "À propos"]]
                    delegate: Item {
                        id: button
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Column {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 2
                            Caption {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: button.modelData[0]
                                color: window.accent
                                font.family: window.iconFamily
                                font.pixelSize: 66 * 0.4
                            }
                            Caption {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: button.modelData[1]
                                font.pixelSize: 66 * 0.2
                            }
                        }
                    }
                }
            }
        }
    }
}
