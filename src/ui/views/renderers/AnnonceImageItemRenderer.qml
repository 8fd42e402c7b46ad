import QtQuick
import QtQuick.Controls
import Velora

// One page of the gallery: the picture fitted in the page, decoded at the size shown, a
// loading caption until it is displayed, and a highlight while it is pressed.
AnnonceImageItemRendererBase {
    id: cell
    required index
    required property url picture
    pictureSource: picture

    Image {
        id: img
        anchors.fill: parent
        source: cell.pictureSource
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        onStatusChanged: if (status === Image.Ready) cell.pictureDisplayed()
    }

    Label {
        objectName: "loading"
        anchors.centerIn: parent
        visible: !cell.isImgLoaded
        text: "Chargement de la photo..."
        color: "#555555"
        font.pixelSize: AppTheme.pick(40, 20, 12, 16, 18)
    }

    Rectangle {
        id: bg
        anchors.fill: parent
        visible: tap.pressed
        color: Qt.rgba(0, 0, 0, 0.15)
    }

    TapHandler {
        id: tap
        onTapped: cell.choose()
    }
}
