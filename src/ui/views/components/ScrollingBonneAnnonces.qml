pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The good-deals carousel: one card per page in a list that scrolls sideways. It reports
// its scroll position and the finger, and plays the moves that it is asked for.
ScrollingBonneAnnoncesBase {
    id: scroller

    ListView {
        id: list
        objectName: "annoncesList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        activeFocusOnTab: true
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        snapMode: scroller.snapping ? ListView.SnapOneItem : ListView.NoSnap
        // The neighbours are kept, so that their pictures are ready when they come in view.
        cacheBuffer: Math.max(0, width)
        model: scroller.annoncesList
        onContentXChanged: scroller.scrollPosition = contentX

        delegate: BonneAffaireCardRenderer {
            width: list.width
            height: list.height
            onChosen: scroller.selectCard(index)
            onIsImgLoadedChanged: if (isImgLoaded) scroller.pictureShown(index)
        }
    }

    NumberAnimation {
        id: move
        target: list
        property: "contentX"
        to: scroller.moveTarget
        duration: scroller.moveDuration
        easing.type: Easing.OutCubic
        onFinished: scroller.moveFinished()
    }

    Connections {
        target: scroller
        function onMovingChanged() {
            if (scroller.moving)
                move.restart();
            else
                move.stop();
        }
        function onPositionRequested(position) {
            list.contentX = position;
        }
    }

    // Above the list, it sees the finger without taking it from the list and the cards.
    Item {
        anchors.fill: parent
        PointHandler {
            onActiveChanged: active ? scroller.fingerDown() : scroller.fingerUp()
        }
    }
}
