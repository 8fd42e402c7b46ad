import QtQuick
import Velora

// A picture fitted in its area, never larger than the area nor than itself, and zoomed and
// panned as its preview says while it is the preview's picture in view. Its finger goes to
// that preview: a double tap zooms, a drag pans while zoomed. Inside the gallery's list the
// tap only watches, so that a swipe at rest stays the list's.
Item {
    id: area
    property url source
    property ImageFullInteractivePreviewBase preview: null
    // What a screen reader says of the picture.
    property string spokenName
    readonly property bool zoomed: preview !== null && preview.zoomed
    signal displayed

    Image {
        id: picture
        anchors.centerIn: parent
        width: Math.min(area.width, implicitWidth)
        height: Math.min(area.height, implicitHeight)
        source: area.source
        Accessible.name: area.spokenName
        sourceSize.width: area.width * (area.zoomed ? 2 : 1)
        sourceSize.height: area.height * (area.zoomed ? 2 : 1)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        scale: area.preview ? area.preview.zoom : 1
        transform: Translate {
            x: area.preview ? area.preview.panX : 0
            y: area.preview ? area.preview.panY : 0
        }
        onStatusChanged: if (status === Image.Ready) area.displayed()
    }

    TapHandler {
        enabled: area.preview !== null
        onDoubleTapped: function(eventPoint) {
            area.preview.doubleTapped(area.mapToItem(area.preview, eventPoint.position));
        }
    }

    DragHandler {
        target: null
        enabled: area.zoomed
        property point last
        onActiveChanged: last = Qt.point(0, 0)
        onTranslationChanged: {
            area.preview.panBy(translation.x - last.x, translation.y - last.y);
            last = Qt.point(translation.x, translation.y);
        }
    }

    // The page that stops being the one in view leaves the size to the page that now is.
    Binding {
        when: area.preview !== null && picture.status === Image.Ready
        restoreMode: Binding.RestoreNone
        target: area.preview
        property: "pictureSize"
        value: Qt.size(picture.paintedWidth, picture.paintedHeight)
    }
}
