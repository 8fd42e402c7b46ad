import QtQuick
import QtQuick.Controls
import Velora

// One page of the full-screen gallery: the picture at most as large as the application,
// decoded at the size shown (twice that while zoomed in), with a loading caption until it
// is displayed. The page in view follows the preview's zoom.
AnnoncePictureRendererBase {
    id: cell
    required property int index
    required property url picture
    required property ScrollableAnnoncesFullImagesPreviewBase gallery
    required property ImageFullInteractivePreviewBase preview
    pictureSource: picture
    readonly property bool current: index === gallery.currentIndex

    Rectangle {
        anchors.fill: parent
        color: AppTheme.viewer
    }

    Label {
        objectName: "loading"
        anchors.centerIn: parent
        visible: !cell.isImgLoaded
        text: "Chargement de la photo..."
        color: AppTheme.separator
        font.pixelSize: AppTheme.previewLoadingTextSize * AppTheme.textScale
    }

    ZoomedPicture {
        id: img
        objectName: "img"
        anchors.fill: parent
        source: cell.pictureSource
        preview: cell.current ? cell.preview : null
        spokenName: cell.preview.pictureName(cell.index)
        onDisplayed: cell.pictureDisplayed()
    }
}
