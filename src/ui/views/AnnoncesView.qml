pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The ads list: the title above the list, or above the messages panel while there is no
// list to see. While the "noInternet" message shows, a tap anywhere asks again.
AnnoncesViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    ColumnLayout {
        anchors.fill: parent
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
                elide: Text.ElideRight
            }
        }

        Item {
            id: groupContainer
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: annoncesList
                objectName: "annoncesList"
                anchors.fill: parent
                visible: screen.annoncesList !== null
                model: screen.annoncesList
                clip: true
                currentIndex: -1
                activeFocusOnTab: true
                // Past its top the list can be pulled, to be refreshed.
                boundsBehavior: Flickable.DragOverBounds
                readonly property real pulled: Math.max(0, originY - contentY)
                reuseItems: true
                cacheBuffer: screen.iconHeight * 4

                delegate: AnnonceRowRenderer {
                    id: row
                    width: ListView.view.width
                    iconWidth: screen.iconWidth
                    iconHeight: screen.iconHeight
                    selected: row.rowIndex === screen.selectedIndex
                    onClicked: screen.selectRow(row.rowIndex)
                }

                onContentYChanged: screen.listScrolled(indexAt(width / 2, contentY + 1),
                                                       indexAt(width / 2, contentY + height - 1))

                onDragEnded: screen.pulledDown(pulled)

                // Only a mark of where the list is: the rows speak for themselves.
                ScrollIndicator.vertical: ScrollIndicator {
                    Accessible.ignored: true
                }
            }

            // What a pull does, above the rows it moves down.
            Label {
                objectName: "pullHint"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(0, annoncesList.pulled - height) / 2
                visible: annoncesList.visible && annoncesList.pulled > 0
                text: annoncesList.pulled >= screen.refreshDistance ? "Relâchez pour actualiser"
                                                                    : "Tirez pour actualiser"
                font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
                color: AppTheme.secondaryText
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

    // The whole screen is the retry button.
    MouseArea {
        anchors.fill: parent
        visible: screen.retryArmed
        onClicked: screen.tapped()
    }
}
