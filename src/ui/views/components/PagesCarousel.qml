pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The pages of a carousel in a list that scrolls sideways, one page a view wide. It reports
// the scroll position and the finger to `pages`, which holds every rule, and plays the moves
// that it is asked for. The carousel gives the list's model and its page delegate.
Item {
    id: carousel

    required property AutoScrollingPagesBase pages
    property alias model: list.model
    property alias delegate: list.delegate

    ListView {
        id: list
        objectName: "annoncesList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        // One stop of the Tab chain; the arrows go from page to page.
        activeFocusOnTab: true
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        snapMode: carousel.pages.snapping ? ListView.SnapOneItem : ListView.NoSnap
        // The neighbours are kept, so that their pictures are ready when they come in view,
        // once the first picture shows.
        cacheBuffer: carousel.pages.neighboursMade ? Math.max(0, width) : 0
        onContentXChanged: carousel.pages.scrollPosition = contentX
    }

    NumberAnimation {
        id: move
        target: list
        property: "contentX"
        to: carousel.pages.moveTarget
        duration: carousel.pages.moveDuration
        easing.type: Easing.OutCubic
        onFinished: carousel.pages.moveFinished()
    }

    Connections {
        target: carousel.pages
        function onMovingChanged() {
            if (carousel.pages.moving)
                move.restart();
            else
                move.stop();
        }
        function onPositionRequested(position) {
            list.contentX = position;
        }
    }

    // Above the list, it sees the finger without taking it from the list and the pages.
    Item {
        anchors.fill: parent
        PointHandler {
            onActiveChanged: active ? carousel.pages.fingerDown() : carousel.pages.fingerUp()
        }
    }
}
