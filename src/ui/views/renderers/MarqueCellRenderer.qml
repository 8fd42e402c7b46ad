import QtQuick
import Velora

// One tile of the brand grid: the brand's logo; a tap opens the brand's ads.
MarqueCellRendererBase {
    id: cell
    required index

    Rectangle {
        anchors.fill: parent
        anchors.margins: cell.width / 16
        radius: width / 10
        color: tap.pressed ? "#fbe0b0" : "white"
        border.color: "#dddddd"

        Image {
            anchors.fill: parent
            anchors.margins: parent.width / 10
            source: cell.pictureSource
            // Decoded at the size shown.
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    }

    TapHandler {
        id: tap
        onTapped: cell.choose()
    }
}
