import QtQuick
import QtQuick.Controls
import Velora

// The full-screen preview: black, above everything, with its close button. Pinch and
// double tap zoom the picture in view; a drag pans it while zoomed.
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
        preview: visible ? preview : null
    }

    // Above the pictures, the gestures see the fingers without taking them from the list.
    Item {
        anchors.fill: parent

        PinchHandler {
            target: null
            onActiveChanged: if (active) preview.pinchStarted()
            onActiveScaleChanged: if (active) preview.pinchTo(activeScale, centroid.position)
        }

        TapHandler {
            onDoubleTapped: function(eventPoint) { preview.doubleTapped(eventPoint.position) }
        }

        DragHandler {
            id: pan
            target: null
            enabled: preview.zoomed
            property point last
            onActiveChanged: last = Qt.point(0, 0)
            onTranslationChanged: {
                preview.panBy(translation.x - last.x, translation.y - last.y);
                last = Qt.point(translation.x, translation.y);
            }
        }
    }

    Button {
        id: fermer
        objectName: "fermer"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        text: "Fermer"
        highlighted: true
        font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
        onClicked: preview.fermerClicked()
    }
}
