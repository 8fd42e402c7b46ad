pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The good-deals carousel: one card per page.
ScrollingBonneAnnoncesBase {
    id: scroller

    PagesCarousel {
        anchors.fill: parent
        pages: scroller
        model: scroller.annoncesList
        delegate: BonneAffaireCardRenderer {
            width: ListView.view.width
            height: ListView.view.height
            // Until a picture shows, the card in view reads its own alone.
            pictureWanted: scroller.neighboursMade || index === scroller.currentIndex
            onChosen: scroller.selectCard(index)
            onIsImgLoadedChanged: if (isImgLoaded) scroller.pictureShown(index)
        }
    }
}
