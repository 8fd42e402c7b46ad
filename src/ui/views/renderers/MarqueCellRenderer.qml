import QtQuick

// One tile of the brand grid: the brand's logo once it is stored; a tap chooses the brand.
Item {
    id: cell
    objectName: "marqueCell"

    required property int index
    required property url logo

    signal chosen()

    Rectangle {
        anchors.fill: parent
        anchors.margins: cell.width / 16
        radius: width / 10
        color: tap.pressed ? "#fbe0b0" : "white"
        border.color: "#dddddd"

        Image {
            anchors.fill: parent
            anchors.margins: parent.width / 10
            source: cell.logo
            asynchronous: true
            // Decoded at the size shown.
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    }

    TapHandler {
        id: tap
        onTapped: cell.chosen()
    }
}
