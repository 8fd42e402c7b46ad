pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// One ad in full: title and price, the picture area, the publication line, the fields,
// the equipment, and the buttons of every action on the ad.
AnnonceDetailsViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass
    scrollingImages: scrollingImages
    annonceImg: annonceImg

    readonly property int margin: screen.labelTextSize

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }

    Flickable {
        id: page
        objectName: "page"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * screen.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: content
            x: screen.margin
            y: screen.margin
            width: page.width - 2 * screen.margin
            spacing: screen.labelTextSize / 2

            Label {
                Layout.fillWidth: true
                text: screen.annonceTitle
                font.pixelSize: screen.labelTextSize * 1.25
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "prix"
                Layout.fillWidth: true
                text: screen.prix
                color: "#d9822b"
                font.pixelSize: screen.labelTextSize * 1.25
                font.bold: true
            }

            Rectangle {
                id: imagesPreviewContainer
                objectName: "imagesPreviewContainer"
                Layout.fillWidth: true
                Layout.preferredHeight: screen.pictureAreaHeight
                color: "#eeeeee"

                ScrollingAnnonceImages {
                    id: scrollingImages
                    objectName: "scrollingImages"
                    anchors.fill: parent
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
                    color: "#555555"
                    font.pixelSize: screen.loadingTextSize
                }
            }

            Label {
                id: pub
                objectName: "pub"
                Layout.fillWidth: true
                text: screen.pub
                color: "#555555"
                font.pixelSize: screen.labelTextSize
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
                        color: "#777777"
                        font.pixelSize: screen.labelTextSize
                    }
                    Label {
                        Layout.fillWidth: true
                        text: line.modelData.value
                        font.pixelSize: screen.labelTextSize
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                visible: screen.description !== ""
                text: screen.description
                font.pixelSize: screen.labelTextSize
                wrapMode: Text.Wrap
            }

            Label {
                id: equipementsTitle
                objectName: "equipementsTitle"
                visible: screen.equipementsVisible
                text: "Équipements"
                font.pixelSize: screen.labelTextSize
                font.bold: true
            }
            Label {
                id: equipementsContent
                objectName: "equipementsContent"
                Layout.fillWidth: true
                visible: screen.equipementsVisible
                text: screen.equipements
                font.pixelSize: screen.labelTextSize
                wrapMode: Text.Wrap
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 3
                columnSpacing: screen.labelTextSize / 2
                rowSpacing: screen.labelTextSize / 2

                Button {
                    id: appeler
                    objectName: "appeler"
                    Layout.fillWidth: true
                    visible: screen.appelerVisible
                    text: "Appeler"
                    font.pixelSize: screen.labelTextSize
                    highlighted: true
                    onClicked: screen.appelerClicked()
                }
                Button {
                    id: mail
                    objectName: "mail"
                    Layout.fillWidth: true
                    text: "Contacter"
                    font.pixelSize: screen.labelTextSize
                    onClicked: screen.mailClicked()
                }
                Button {
                    id: mailShare
                    objectName: "mailShare"
                    Layout.fillWidth: true
                    text: "À un ami"
                    font.pixelSize: screen.labelTextSize
                    onClicked: screen.mailShareClicked()
                }
                Button {
                    objectName: "facebook"
                    Layout.fillWidth: true
                    text: "Facebook"
                    font.pixelSize: screen.labelTextSize
                    onClicked: screen.facebookClicked()
                }
                Button {
                    objectName: "twitter"
                    Layout.fillWidth: true
                    text: "Twitter"
                    font.pixelSize: screen.labelTextSize
                    onClicked: screen.twitterClicked()
                }
                Button {
                    objectName: "googleplus"
                    Layout.fillWidth: true
                    text: "Google+"
                    font.pixelSize: screen.labelTextSize
                    onClicked: screen.googleplusClicked()
                }
            }

            Button {
                objectName: "addToFavoris"
                Layout.fillWidth: true
                visible: !screen.favori
                enabled: !screen.favori
                text: "Ajouter à ma sélection"
                font.pixelSize: screen.labelTextSize
                onClicked: screen.addToFavorisClicked()
            }
            Button {
                objectName: "removeToFavoris"
                Layout.fillWidth: true
                visible: screen.favori
                enabled: screen.favori
                text: "Retirer de ma sélection"
                font.pixelSize: screen.labelTextSize
                onClicked: screen.removeToFavorisClicked()
            }
        }
    }

    Connections {
        target: screen
        function onFocusRequested(control) {
            if (control === "mail")
                mail.forceActiveFocus();
            else if (control === "appeler" && appeler.visible)
                appeler.forceActiveFocus();
        }
    }
}
