import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What the app's home screen draws at its default size (480×800 at 240 dpi), in plain Qt
// Quick items with no app behind it and no effect the app lacks: the title bar, the heading
// over the good deal, the good deal's title band over its whole picture, three flat menu
// buttons, the line of brand tiles (cells stretched to hold whole tiles) between its fading
// ends, and the footer's four glyphs and labels. The sizes and colours are the app's own for
// that size class; bench_startup compares a picture of this window with one of the app's
// home. The pieces take the window's width, not their parent's, which is known only once the
// window is shown: that way every picture is read once, at its size, and the brand line
// makes only the tiles in and near its view, as the app's does.
ApplicationWindow {
    id: window
    width: 480
    height: 800
    visible: true
    color: "#fafafa"
    background: null

    required property list<url> logos
    required property url picture
    required property string dealTitle
    required property string prix
    required property string textFamily
    required property string iconFamily

    readonly property color accent: "#f5a623"
    readonly property color barTop: "#2b2b2b"
    readonly property color barBottom: "#111111"
    readonly property color page: "#f4f4f4"
    readonly property color chrome: "#e8e8e8"
    readonly property color captionShade: "#99000000"
    readonly property int headerHeight: 60
    readonly property int footerHeight: 66
    readonly property int tile: 90
    readonly property int dealTextSize: 18
    // The panels between the bars: the good deals take 65 % of what the brand line leaves.
    readonly property real panels: height - headerHeight - footerHeight - tile
    readonly property real goodDeals: panels * 0.65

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

    Bar {
        id: header
        width: window.width
        height: window.headerHeight
        Caption {
            anchors.centerIn: parent
            text: "Velora"
            color: window.accent
            font.bold: true
            font.pixelSize: window.headerHeight / 2
        }
    }

    Rectangle {
        id: heading
        y: header.height
        width: window.width
        height: 20 * 1.8
        color: window.barTop
        Caption {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.StyledText
            text: "<font color='" + window.accent + "'><b>BONNES AFFAIRES</b></font> du moment"
            font.pixelSize: 20
        }
    }

    Rectangle {
        y: heading.y + heading.height
        width: window.width
        height: window.goodDeals - heading.height
        color: window.chrome

        Image {
            anchors { left: parent.left; right: parent.right; top: band.bottom; bottom: parent.bottom }
            source: window.picture
            asynchronous: true
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }

        Rectangle {
            id: band
            width: parent.width
            // From the captions' heights, known as soon as they are made (the column's is
            // known once it is laid out): the picture under the band is read once, as the
            // app's is.
            height: dealTitle.implicitHeight + prix.implicitHeight + window.dealTextSize
            color: window.captionShade
            Column {
                id: texts
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                anchors.leftMargin: window.dealTextSize / 2
                anchors.rightMargin: window.dealTextSize / 2
                Caption {
                    id: dealTitle
                    width: parent.width
                    text: window.dealTitle
                    elide: Text.ElideRight
                    font.pixelSize: window.dealTextSize
                }
                Caption {
                    id: prix
                    width: parent.width
                    text: window.prix
                    color: window.accent
                    font.bold: true
                    font.pixelSize: window.dealTextSize
                }
            }
        }
    }

    Column {
        x: 6
        y: window.headerHeight + window.goodDeals + 6
        width: window.width - 12
        spacing: 6
        Repeater {
            model: ["NOUVELLES ANNONCES", "TOP OCCASIONS", "RECHERCHER"]
            delegate: Rectangle {
                required property string modelData
                width: parent.width
                height: (window.panels * 0.35 - 4 * 6) / 3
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
        id: brands
        y: window.height - window.footerHeight - window.tile
        width: window.width
        height: window.tile
        color: window.page

        ListView {
            id: line
            anchors.fill: parent
            orientation: ListView.Horizontal
            interactive: false
            model: window.logos
            // Cells stretched a little, so that the line in view holds whole tiles only.
            readonly property real cell: width / Math.max(1, Math.floor(width / window.tile))
            delegate: Item {
                id: cell
                required property url modelData
                width: line.cell
                height: window.tile
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(cell.width, cell.height) * 7 / 8
                    height: width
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
                GradientStop { position: 0; color: window.page }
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
                GradientStop { position: 1; color: window.page }
            }
        }
    }

    Bar {
        y: window.height - window.footerHeight
        width: window.width
        height: window.footerHeight
        // Each button as wide as its label and a share of what is left, as in the app.
        RowLayout {
            anchors.fill: parent
            spacing: 0
            Repeater {
                model: [["\ue8b6", "Rechercher"], ["\ue838", "Ma sélection"],
                        ["\ue889", "Vus récemment"], ["\ue88e", "À propos"]]
                delegate: Column {
                    id: button
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    Caption {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: button.modelData[0]
                        color: window.accent
                        font.family: window.iconFamily
                        font.pixelSize: window.footerHeight * 0.4
                    }
                    Caption {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: button.modelData[1]
                        font.pixelSize: window.footerHeight * 0.2
                    }
                }
            }
        }
    }
}
