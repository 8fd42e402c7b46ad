pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The details screen's gallery: one picture per page in a list that scrolls sideways. It
// reports its scroll position and the finger, and plays the moves that it is asked for.
ScrollingAnnonceImagesBase {
    id: gallery

    ListView {
        id: list
        objectName: "annoncesList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        activeFocusOnTab: true
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        snapMode: gallery.snapping ? ListView.SnapOneItem : ListView.NoSnap
        // The neighbours are kept, so that their pictures are ready when they come in view.
        cacheBuffer: Math.max(0, width)
        model: gallery.pictures
        onContentXChanged: gallery.scrollPosition = contentX

        delegate: AnnonceImageItemRenderer {
            gallery: gallery
            width: list.width
            height: list.height
        }
    }

    NumberAnimation {
        id: move
        target: list
        property: "contentX"
        to: gallery.moveTarget
        duration: gallery.moveDuration
        easing.type: Easing.OutCubic
        onFinished: gallery.moveFinished()
    }

    Connections {
        target: gallery
        function onMovingChanged() {
            if (gallery.moving)
                move.restart();
            else
                move.stop();
        }
        function onPositionRequested(position) {
            list.contentX = position;
        }
    }

    // Above the list, it sees the finger without taking it from the list and the cells.
    Item {
        anchors.fill: parent
        PointHandler {
            onActiveChanged: active ? gallery.fingerDown() : gallery.fingerUp()
        }
    }
}
