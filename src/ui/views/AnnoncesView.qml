pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The ads list: the title above the list, or above the messages panel while there is no
// list to see. While the "noInternet" message shows, a tap anywhere asks again. On a tablet
// in landscape the chosen ad's details stand at the right of the list.
AnnoncesViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass
    besideDetails: AppTheme.listBesideDetails(width, height)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    ColumnLayout {
        id: listSide
        width: screen.besideDetails ? Math.round(screen.width * AppTheme.listShareBesideDetails)
                                    : screen.width
        height: screen.height
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: titleLabel.implicitHeight + screen.titleTextSize
            color: AppTheme.barTop
            // On the bar: a text item is read as a label whatever role it is given.
            Accessible.role: Accessible.Heading
            Accessible.name: titleLabel.text

            Label {
                id: titleLabel
                objectName: "titleLabel"
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                x: screen.titleTextSize / 2
                width: parent.width - screen.titleTextSize
                text: screen.title
                color: AppTheme.barText
                font.bold: true
                font.pixelSize: screen.titleTextSize * AppTheme.textScale
                // A narrow column at a larger text size takes a second line before it cuts.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Item {
            id: groupContainer
            Layout.fillWidth: true
            Layout.fillHeight: true

            AnnoncesGrid {
                id: annoncesList
                area: Qt.size(screen.width, screen.height)
                oneColumn: screen.besideDetails
                anchors.fill: parent
                visible: screen.annoncesList !== null
                model: screen.annoncesList
                // Past its top the list can be pulled, to be refreshed.
                boundsBehavior: Flickable.DragOverBounds
                readonly property real pulled: Math.max(0, originY - contentY)
                reuseItems: true
                cacheBuffer: screen.iconHeight * 4
                cellHeight: screen.rowHeight

                delegate: AnnonceRowRenderer {
                    id: row
                    width: annoncesList.cellWidth
                    height: annoncesList.cellHeight
                    iconWidth: screen.iconWidth
                    iconHeight: screen.iconHeight
                    selected: row.rowIndex === screen.selectedIndex
                    onClicked: screen.selectRow(row.rowIndex)
                    onImplicitHeightChanged: screen.rowMeasured(implicitHeight)
                    Component.onCompleted: screen.rowMeasured(implicitHeight)
                }

                // The last row in view is the later of the two cells at the bottom.
                onContentYChanged: screen.listScrolled(
                    indexAt(1, contentY + 1),
                    Math.max(indexAt(1, contentY + height - 1),
                             indexAt(width - 1, contentY + height - 1)))

                onDragEnded: screen.pulledDown(pulled)
            }

            // Above the rows it moves down.
            PullHint {
                anchors.horizontalCenter: parent.horizontalCenter
                pulled: annoncesList.visible ? annoncesList.pulled : 0
            }

            Rectangle {
                anchors.fill: parent
                visible: screen.messagesState !== ""
                color: AppTheme.surface

                AnnoncesContentsMessages {
                    objectName: "messages"
                    anchors.fill: parent
                    state: screen.messagesState
                }
            }
        }
    }

    // The chosen ad beside the list, made anew for every choice.
    Item {
        id: detailsSide
        objectName: "detailsSide"
        x: listSide.width
        width: screen.width - listSide.width
        height: screen.height
        visible: screen.besideDetails

        Rectangle {
            width: 1
            height: parent.height
            color: AppTheme.separator
        }
        Label {
            anchors.fill: parent
            anchors.margins: screen.titleTextSize
            visible: screen.shownDetails.length === 0
            text: "Choisissez une annonce dans la liste pour la voir ici."
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: AppTheme.secondaryText
            font.pixelSize: screen.titleTextSize * AppTheme.textScale
        }
        // Made with its screen data, as the view stack makes a screen.
        Loader {
            id: detailsBeside
            x: 1
            width: detailsSide.width - 1
            height: detailsSide.height

            function show() {
                if (screen.shownDetails.length > 0)
                    setSource("AnnonceDetailsView.qml", { "screenData": screen.shownDetails[0] });
                else
                    source = "";
            }
            Connections {
                target: screen
                function onShownDetailsChanged() { detailsBeside.show() }
            }
        }
    }

    // The whole screen is the retry button.
    MouseArea {
        anchors.fill: parent
        visible: screen.retryArmed
        onClicked: screen.tapped()
    }
}
