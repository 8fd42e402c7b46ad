pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The details screen's gallery: one picture per page of the carousel.
ScrollingAnnonceImagesBase {
    id: gallery

    PagesCarousel {
        anchors.fill: parent
        pages: gallery
        model: gallery.pictures
        delegate: AnnonceImageItemRenderer {
            gallery: gallery
            width: ListView.view.width
            height: ListView.view.height
        }
    }
}
