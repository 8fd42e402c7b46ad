pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The favourites: the heading above the list, or above the message when there is none.
MaSelectionViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScreenHeading {
            text: "MA SÉLECTION"
            textSize: screen.headingTextSize
        }

        // Comparing: start choosing, then compare the two or three chosen.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: screen.headingTextSize / 3
            visible: screen.compareOffered
            spacing: screen.headingTextSize / 3

            Label {
                objectName: "compareHint"
                Layout.fillWidth: true
                text: screen.choosing ? "Choisissez deux ou trois annonces" : ""
                font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
                color: AppTheme.secondaryText
                wrapMode: Text.WordWrap
            }
            ButtonBlackSkin {
                objectName: "chooseToCompare"
                visible: !screen.choosing
                text: "Comparer"
                glyph: "\ue915" // compare arrows
                Accessible.name: "Choisir des annonces à comparer"
                onClicked: screen.setChoosing(true)
            }
            ButtonBlackSkin {
                objectName: "cancelCompare"
                visible: screen.choosing
                text: "Annuler"
                onClicked: screen.setChoosing(false)
            }
            ButtonBlackSkin {
                objectName: "compare"
                visible: screen.choosing
                enabled: screen.canCompare
                text: "Comparer (" + screen.chosenRows.length + ")"
                Accessible.name: "Comparer les annonces choisies"
                onClicked: screen.compare()
            }
        }

        Item {
            id: container
            Layout.fillWidth: true
            Layout.fillHeight: true

            AnnoncesGrid {
                id: annoncesList
                area: Qt.size(screen.width, screen.height)
                anchors.fill: parent
                visible: !screen.msgShown
                model: screen.annoncesList
                boundsBehavior: Flickable.StopAtBounds
                cellHeight: screen.rowHeight

                delegate: SelectionRowRenderer {
                    id: row
                    width: annoncesList.cellWidth
                    height: annoncesList.cellHeight
                    iconWidth: screen.iconWidth
                    iconHeight: screen.iconHeight
                    iconSource: row.picture
                    selected: screen.choosing ? screen.chosenFlags[row.rowIndex] === true
                                              : row.rowIndex === screen.selectedIndex
                    onClicked: screen.tapRow(row.rowIndex)
                    onImplicitHeightChanged: screen.rowMeasured(implicitHeight)
                    Component.onCompleted: screen.rowMeasured(implicitHeight)
                }
            }

            Label {
                objectName: "msg"
                anchors.centerIn: parent
                width: parent.width * 0.85
                visible: screen.msgShown
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Votre sélection est vide.\nAjoutez une annonce à vos favoris depuis sa fiche\u00a0: vous la retrouverez ici, même sans connexion."
                font.pixelSize: screen.headingTextSize * AppTheme.textScale
                color: AppTheme.secondaryText
            }
        }
    }
}
