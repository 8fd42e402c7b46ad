pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The ads opened last, newest first, each with when it was opened; or the message when
// there is none.
RecentlyViewedViewBase {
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
            text: "VUS RÉCEMMENT"
            textSize: screen.headingTextSize
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: screen.headingTextSize / 3
            visible: !screen.msgShown
            spacing: screen.headingTextSize / 3

            Label {
                Layout.fillWidth: true
                text: "Les annonces telles que vous les avez vues"
                font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
                color: AppTheme.secondaryText
                wrapMode: Text.WordWrap
            }
            ButtonBlackSkin {
                objectName: "clearRecents"
                text: "Tout effacer"
                glyph: "\ue872" // delete
                Accessible.name: "Effacer toutes les annonces vues récemment"
                onClicked: screen.clearRequested()
            }
        }

        Item {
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
                    note: screen.visitLines[row.rowIndex] ?? ""
                    selected: row.rowIndex === screen.selectedIndex
                    onClicked: screen.selectRow(row.rowIndex)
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
                text: "Aucune annonce vue récemment.\nLes annonces que vous ouvrez s'affichent ici, même sans connexion."
                font.pixelSize: screen.headingTextSize * AppTheme.textScale
                color: AppTheme.secondaryText
            }
        }
    }
}
