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

    Accessible.role: Accessible.Graphic
    Accessible.name: cell.spokenName
    Accessible.onPressAction: cell.choose()

    Image {
        id: img
        anchors.fill: parent
        source: cell.pictureSource
        Accessible.ignored: true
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
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.galleryLoadingTextSize * AppTheme.textScale
    }

    Rectangle {
        id: bg
        anchors.fill: parent
        visible: tap.pressed
        color: AppTheme.pressedShade
    }

    FocusRing {}

    TapHandler {
        id: tap
        onTapped: cell.choose()
    }
}
