pragma ComponentBehavior: Bound
import QtQuick
import Velora

// The brand grid: the brands' logos as tiles in one scrolling line, a row in portrait and a
// column in landscape, between two fading edges that tell that the line goes on.
AutoMarqueBase {
    id: autoMarque

    // Set by the home screen's layout.
    property bool vertical: false
    readonly property int tileSize: AppTheme.brandTileSize

    Rectangle {
        id: groupContainer
        objectName: "groupContainer"
        anchors.fill: parent
        // A message longer than the line is cut, never drawn over the bars around it.
        clip: true
        color: AppTheme.page

        GridView {
            id: marqueList
            objectName: "marqueList"
            anchors.fill: parent
            clip: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            flow: autoMarque.vertical ? GridView.FlowLeftToRight : GridView.FlowTopToBottom
            // Cells stretched a little, so that the line in view holds whole tiles only.
            cellWidth: autoMarque.vertical ? width : AppTheme.wholeTileCell(width)
            cellHeight: autoMarque.vertical ? AppTheme.wholeTileCell(height) : height
            snapMode: GridView.SnapToRow
            model: autoMarque.marqueList

            delegate: MarqueCellRenderer {
                width: marqueList.cellWidth
                height: marqueList.cellHeight
                onChosen: autoMarque.selectMarque(index)
            }
        }

        FadingEdge {
            anchors.left: parent.left
            anchors.top: parent.top
            towardsEnd: false
        }
        FadingEdge {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            towardsEnd: true
        }

        AnnoncesContentsMessages {
            anchors.fill: parent
            visible: autoMarque.messagesState !== ""
            state: autoMarque.messagesState

            // On the message, above the list, which would take the finger first.
            TapHandler {
                enabled: autoMarque.retryArmed
                onTapped: autoMarque.tapped()
            }
        }
    }

    // A strip at one end of the line that fades the tiles into the background.
    component FadingEdge: Rectangle {
        id: edge
        property bool towardsEnd
        readonly property color clear: Qt.rgba(AppTheme.page.r, AppTheme.page.g, AppTheme.page.b, 0)
        width: autoMarque.vertical ? groupContainer.width : autoMarque.tileSize / 4
        height: autoMarque.vertical ? autoMarque.tileSize / 4 : groupContainer.height
        visible: autoMarque.messagesState === ""
        gradient: Gradient {
            orientation: autoMarque.vertical ? Gradient.Vertical : Gradient.Horizontal
            GradientStop { position: 0; color: edge.towardsEnd ? edge.clear : AppTheme.page }
            GradientStop { position: 1; color: edge.towardsEnd ? AppTheme.page : edge.clear }
        }
    }
}
