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
            onChosen: scroller.selectCard(index)
            onIsImgLoadedChanged: if (isImgLoaded) scroller.pictureShown(index)
        }
    }
}
