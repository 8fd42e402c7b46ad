import QtQuick
import QtQuick.Controls
import Velora

// The full-screen preview: black, above everything, with its close button. Pinch and
// double tap zoom the picture in view; a drag pans it while zoomed, else swipes the gallery.
// The tap and the drag are the pictures' own (ZoomedPicture), below the gallery's list, which
// then takes a swipe; the pinch watches from above, where the fingers are measured on a
// ground that does not slide with the list.
ImageFullInteractivePreviewBase {
    id: preview
    anchors.fill: parent
    z: 500
    scrollingAnnonces: scrollingAnnonces

    Rectangle {
        anchors.fill: parent
        color: AppTheme.viewer
    }

    ScrollableAnnoncesFullImagesPreview {
        id: scrollingAnnonces
        objectName: "scrollingAnnonces"
        anchors.fill: parent
        visible: preview.galleryShown
        preview: preview
    }

    ZoomedPicture {
        objectName: "img"
        anchors.fill: parent
        visible: !preview.galleryShown
        source: preview.imgSource
        spokenName: preview.pictureName(0)
        preview: visible ? preview : null
    }

    // One finger passes through to the pictures and the list; two take over as a pinch.
    Item {
        anchors.fill: parent

        PinchHandler {
            target: null
            onActiveChanged: if (active) preview.pinchStarted()
            onActiveScaleChanged: if (active) preview.pinchTo(activeScale, centroid.position)
        }
    }

    Button {
        id: fermer
        objectName: "fermer"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        text: "Fermer"
        highlighted: true
        font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
        Accessible.onPressAction: preview.fermerClicked()
        onClicked: preview.fermerClicked()
    }
}
