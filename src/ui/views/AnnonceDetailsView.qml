pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// One ad in full: title and price, the picture area, the publication line, the fields,
// the equipment, and the buttons of every action on the ad. In landscape the pictures
// stand beside the text, so that the price and the first fields show with them.
AnnonceDetailsViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass
    scrollingImages: scrollingImages
    annonceImg: annonceImg
    previewComponent: Component { ImageFullInteractivePreview { title: screen.annonceTitle } }

    readonly property int margin: screen.labelTextSize
    /// In landscape the gallery stands at the left, as high as the screen, beside the text.
    readonly property bool galleryBeside: AppTheme.isLandscape(width, height)
    readonly property real sideWidth: galleryBeside ? Math.round(width * AppTheme.galleryShareBesideText) : 0

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    Item {
        id: pictureSide
        x: screen.margin
        y: screen.margin
        width: screen.sideWidth - screen.margin
        height: screen.height - 2 * screen.margin
        visible: screen.galleryBeside
    }

    Flickable {
        id: page
        objectName: "page"
        x: screen.sideWidth
        width: screen.width - screen.sideWidth
        height: screen.height
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * screen.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {
            Accessible.ignored: true
        }

        ColumnLayout {
            id: content
            x: screen.margin
            y: screen.margin
            width: page.width - 2 * screen.margin
            spacing: screen.labelTextSize / 2

            Label {
                objectName: "snapshotLine"
                Layout.fillWidth: true
                visible: text !== ""
                text: screen.snapshotLine
                color: AppTheme.secondaryText
                font.pixelSize: screen.loadingTextSize * AppTheme.textScale
                font.italic: true
                wrapMode: Text.Wrap
            }
            // The title, a heading: a text item is read as a label whatever role it is given.
            Item {
                Layout.fillWidth: true
                implicitHeight: titleText.implicitHeight
                Accessible.role: Accessible.Heading
                Accessible.name: titleText.text

                Label {
                    id: titleText
                    width: parent.width
                    text: screen.annonceTitle
                    font.pixelSize: screen.labelTextSize * 1.25 * AppTheme.textScale
                    font.bold: true
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
            }
            Label {
                objectName: "prix"
                Layout.fillWidth: true
                text: screen.prix
                color: AppTheme.prix
                font.pixelSize: screen.labelTextSize * 1.25 * AppTheme.textScale
                font.bold: true
            }

            // Where the pictures stand in portrait, scrolling with the text.
            Item {
                id: pictureSlot
                Layout.fillWidth: true
                Layout.preferredHeight: screen.galleryBeside ? 0 : screen.pictureAreaHeight
                visible: !screen.galleryBeside
            }

            Label {
                id: pub
                objectName: "pub"
                Layout.fillWidth: true
                text: screen.pub
                color: AppTheme.secondaryText
                font.pixelSize: screen.labelTextSize * AppTheme.textScale
                wrapMode: Text.Wrap
            }

            Repeater {
                model: screen.fields
                delegate: RowLayout {
                    id: line
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: screen.labelTextSize / 2
                    Label {
                        text: line.modelData.caption + " :"
                        color: AppTheme.mutedText
                        font.pixelSize: screen.labelTextSize * AppTheme.textScale
                    }
                    Label {
                        Layout.fillWidth: true
                        text: line.modelData.value
                        font.pixelSize: screen.labelTextSize * AppTheme.textScale
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                visible: screen.description !== ""
                text: screen.description
                font.pixelSize: screen.labelTextSize * AppTheme.textScale
                wrapMode: Text.Wrap
            }

            Label {
                id: equipementsTitle
                objectName: "equipementsTitle"
                visible: screen.equipementsVisible
                text: "Équipements"
                font.pixelSize: screen.labelTextSize * AppTheme.textScale
                font.bold: true
            }
            Label {
                id: equipementsContent
                objectName: "equipementsContent"
                Layout.fillWidth: true
                visible: screen.equipementsVisible
                text: screen.equipements
                font.pixelSize: screen.labelTextSize * AppTheme.textScale
                wrapMode: Text.Wrap
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 3
                columnSpacing: screen.labelTextSize / 2
                rowSpacing: screen.labelTextSize / 2
                // The buttons of a row are as high as its highest.

                ButtonTelSkin {
                    id: appeler
                    objectName: "appeler"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: screen.appelerVisible
                    text: "Appeler"
                    onClicked: screen.appelerClicked()
                }
                ButtonMailSkin {
                    id: mail
                    objectName: "mail"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: "Contacter"
                    onClicked: screen.mailClicked()
                }
                ButtonMailSkin {
                    id: mailShare
                    objectName: "mailShare"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: "À un ami"
                    onClicked: screen.mailShareClicked()
                }
                ButtonBlackSkin {
                    objectName: "facebook"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: "Facebook"
                    onClicked: screen.facebookClicked()
                }
                ButtonBlackSkin {
                    objectName: "twitter"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: "Twitter"
                    onClicked: screen.twitterClicked()
                }
                ButtonBlackSkin {
                    objectName: "googleplus"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: "Google+"
                    onClicked: screen.googleplusClicked()
                }
                ButtonBlackSkin {
                    objectName: "copyLink"
                    Layout.fillWidth: true
                    Layout.columnSpan: 3
                    visible: screen.copyLinkVisible
                    text: "Copier le lien"
                    glyph: "\ue157" // link
                    Accessible.name: "Copier le lien de l'annonce"
                    onClicked: screen.copyLinkClicked()
                }
            }

            ButtonBlackSkin {
                objectName: "addToFavoris"
                Layout.fillWidth: true
                visible: !screen.favori
                enabled: !screen.favori
                text: "Ajouter à ma sélection"
                onClicked: screen.favoriTapped()
            }
            ButtonBlackSkin {
                objectName: "removeToFavoris"
                Layout.fillWidth: true
                visible: screen.favori
                enabled: screen.favori
                text: "Retirer de ma sélection"
                onClicked: screen.favoriTapped()
            }
        }
    }

    // The pictures: in their slot of the text in portrait, beside the text in landscape.
    Rectangle {
        id: imagesPreviewContainer
        objectName: "imagesPreviewContainer"
        parent: screen.galleryBeside ? pictureSide : pictureSlot
        anchors.fill: parent
        color: AppTheme.pictureBackground

        ScrollingAnnonceImages {
            id: scrollingImages
            objectName: "scrollingImages"
            anchors.fill: parent
            title: screen.annonceTitle
            visible: screen.galleryShown
        }

        AnnoncePictureRendererBase {
            id: annonceImg
            objectName: "annonceImg"
            anchors.fill: parent
            visible: !screen.galleryShown

            Image {
                anchors.fill: parent
                source: annonceImg.pictureSource
                Accessible.name: "Photo de l'annonce"
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                onStatusChanged: if (status === Image.Ready) annonceImg.pictureDisplayed()
            }

            TapHandler {
                onTapped: screen.annonceImgClicked()
            }
        }

        Label {
            id: loading
            objectName: "loading"
            anchors.centerIn: parent
            visible: !screen.galleryShown && screen.pictureCount > 0 && !annonceImg.isImgLoaded
            text: "Chargement de la photo..."
            color: AppTheme.secondaryText
            font.pixelSize: screen.loadingTextSize * AppTheme.textScale
        }
    }

    Connections {
        target: screen
        function onFocusRequested(control) {
            if (control === "mail")
                mail.forceActiveFocus();
            else if (control === "appeler")
                appeler.forceActiveFocus();
        }
    }
}
