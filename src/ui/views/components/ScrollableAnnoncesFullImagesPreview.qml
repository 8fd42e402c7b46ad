pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The preview's gallery: one picture per page, settling on whole pages. It does not swipe
// while its preview is zoomed in.
ScrollableAnnoncesFullImagesPreviewBase {
    id: scroller
    required property ImageFullInteractivePreviewBase preview

    ListView {
        id: list
        objectName: "annoncesList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        interactive: !scroller.preview.zoomed
        clip: true
        model: scroller.pictures
        onContentXChanged: scroller.scrollPosition = contentX

        delegate: FullImageItemRenderer {
            gallery: scroller
            preview: scroller.preview
            width: list.width
            height: list.height
        }
    }

    Connections {
        target: scroller
        function onPositionRequested(index) {
            list.forceLayout();
            list.positionViewAtIndex(index, ListView.Beginning);
        }
    }
}
