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

        Item {
            id: container
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: annoncesList
                objectName: "annoncesList"
                anchors.fill: parent
                visible: !screen.msgShown
                model: screen.annoncesList
                clip: true
                currentIndex: -1
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds

                delegate: SelectionRowRenderer {
                    id: row
                    width: ListView.view.width
                    iconWidth: screen.iconWidth
                    iconHeight: screen.iconHeight
                    iconSource: row.picture
                    selected: row.rowIndex === screen.selectedIndex
                    onClicked: screen.selectRow(row.rowIndex)
                }

                // Only a mark of where the list is: the rows speak for themselves.
                ScrollIndicator.vertical: ScrollIndicator {
                    Accessible.ignored: true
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
