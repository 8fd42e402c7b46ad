import QtQuick
import QtQuick.Controls
import Velora

// The search form, one caption over each control, in a column that scrolls; the messages
// panel stands in its place until every list of choices is in. While the "noInternet"
// message shows, a tap anywhere asks again.
AnnonceSearchViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass
    marqueCB: marque
    modeleCB: modele
    energieCB: energie
    categorieCB: categorie
    villeCB: ville
    budgetSlider: budget

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    Flickable {
        id: scrollerContainer
        objectName: "scrollerContainer"
        anchors.fill: parent
        visible: screen.formShown
        contentWidth: width
        contentHeight: form.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // Two columns of boxes where the screen is wide enough, else one column narrow enough
        // to read, in the middle.
        Column {
            id: form
            readonly property bool twoColumns: AppTheme.columns(screen.width, screen.height) === 2
            width: twoColumns ? scrollerContainer.width
                              : AppTheme.formColumnWidth(scrollerContainer.width - 2 * screen.padding)
                                + 2 * screen.padding
            x: (scrollerContainer.width - width) / 2

            Part {
                padding: screen.padding
                topPadding: screen.padding / 2
                bottomPadding: 0
                font.pixelSize: screen.textSize * AppTheme.textScale

                Column {
                    width: parent.width
                    spacing: screen.padding / 2

                    Flow {
                        id: fields
                        readonly property real fieldWidth:
                            form.twoColumns ? (width - spacing) / 2 : width
                        width: parent.width
                        spacing: screen.padding / 2

                        Column {
                            width: fields.fieldWidth
                            Caption { text: "Marque" }
                            Box {
                                id: marque
                                objectName: "marqueCB"
                                title: "Marque"
                                Accessible.name: "Marque : " + marque.displayText
                                height: screen.comboBoxHeight
                                prompt: "Toutes les marques"
                            }
                        }
                        Column {
                            width: fields.fieldWidth
                            Caption { text: "Modèle" }
                            Box {
                                id: modele
                                objectName: "modeleCB"
                                title: "Modèle"
                                Accessible.name: "Modèle : " + modele.displayText
                                height: screen.comboBoxHeight
                                enabled: screen.modeleEnabled
                                prompt: enabled ? "Tous les modèles" : "Choisissez d'abord une marque"
                            }
                        }
                        Column {
                            width: fields.fieldWidth
                            Caption { text: "Carburant" }
                            Box {
                                id: energie
                                objectName: "energieCB"
                                title: "Carburant"
                                Accessible.name: "Carburant : " + energie.displayText
                                height: screen.comboBoxHeight
                                prompt: "Tous les carburants"
                            }
                        }
                        Column {
                            width: fields.fieldWidth
                            Caption { text: "Carrosserie" }
                            Box {
                                id: categorie
                                objectName: "categorieCB"
                                title: "Carrosserie"
                                Accessible.name: "Carrosserie : " + categorie.displayText
                                height: screen.comboBoxHeight
                                prompt: "Toutes les carrosseries"
                            }
                        }
                        Column {
                            width: fields.fieldWidth
                            Caption { text: "Ville" }
                            Box {
                                id: ville
                                objectName: "villeCB"
                                title: "Ville"
                                Accessible.name: "Ville : " + ville.displayText
                                height: screen.comboBoxHeight
                                prompt: "Toutes les villes"
                            }
                        }
                    }
                    Caption { text: "Budget" }
                    // The knobs line up with the boxes above; a new width lays it out again.
                    PrixSlider {
                        id: budget
                        objectName: "budgetSlider"
                        width: parent.width
                    }
                }
            }
            Part {
                padding: screen.padding
                font.pixelSize: screen.textSize * AppTheme.textScale

                Column {
                    width: parent.width
                    spacing: screen.padding

                    CheckBoxSkin {
                        id: photo
                        objectName: "photo"
                        width: parent.width
                        text: "Annonces avec photos uniquement"
                        checked: screen.photo
                        onToggled: screen.photo = checked
                    }
                    ButtonBlackSkin {
                        id: submitSearch
                        objectName: "submitSearch"
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: "\ue8b6" // search
                        text: "Rechercher"
                        // Apart from the footer's and the menu's, which open this form.
                        Accessible.name: "Rechercher les annonces"
                        onClicked: screen.submitSearch()
                    }
                }
            }
        }
        ScrollIndicator.vertical: ScrollIndicator {
            Accessible.ignored: true
        }
    }

    Item {
        id: groupContainer
        objectName: "groupContainer"
        anchors.fill: parent
        visible: screen.messagesState !== ""

        AnnoncesContentsMessages {
            objectName: "messages"
            anchors.fill: parent
            state: screen.messagesState
        }
    }

    // The whole screen is the retry button.
    MouseArea {
        anchors.fill: parent
        visible: screen.retryArmed
        onClicked: screen.tapped()
    }

    // A padded stretch of the form, its captions at the form's text size.
    component Part: Pane {
        width: parent ? parent.width : 0
        background: null
    }
    component Caption: Label {
        width: parent ? parent.width : 0
        topPadding: font.pixelSize / 2
        color: AppTheme.text
        font.bold: true
    }
    component Box: MobileComboBox {
        width: parent ? parent.width : 0
    }
}
