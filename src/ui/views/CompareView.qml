pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The compared ads side by side: a caption column, then a column per ad with its picture
// and title above its values. Everything scrolls as one, so the columns stay aligned.
CompareViewBase {
    id: screen
    sizeClass: AppTheme.sizeClass

    readonly property int columnCount: screen.lines.length > 0 ? screen.lines[0].values.length : 0
    // The table grows with the text, so that a larger text scrolls the columns rather than
    // cutting their values short.
    readonly property real captionColumnWidth: screen.captionWidth * AppTheme.textScale
    readonly property real minimumValueColumnWidth: screen.minimumColumnWidth * AppTheme.textScale
    readonly property real columnWidth: columnCount > 0
        ? Math.max(minimumValueColumnWidth, (table.width - captionColumnWidth) / columnCount)
        : minimumValueColumnWidth
    readonly property real rowHeight: screen.lineHeight * AppTheme.textScale
    readonly property real titleHeight: rowHeight * 1.5
    readonly property real padding: screen.textSize / 2

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScreenHeading {
            text: "COMPARAISON"
            textSize: screen.headingTextSize
        }

        Flickable {
            id: table
            objectName: "table"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: grid.width
            contentHeight: grid.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            ScrollIndicator.horizontal: ScrollIndicator {}

            Row {
                id: grid

                Column {
                    width: screen.captionColumnWidth
                    Item {
                        width: parent.width
                        height: screen.pictureHeight + screen.titleHeight
                    }
                    Repeater {
                        model: screen.lines
                        delegate: Rectangle {
                            id: captionCell
                            required property var modelData
                            required property int index
                            width: screen.captionColumnWidth
                            height: screen.rowHeight
                            color: index % 2 ? AppTheme.rowAlternate : AppTheme.surface
                            Label {
                                anchors.fill: parent
                                anchors.leftMargin: screen.padding
                                verticalAlignment: Text.AlignVCenter
                                text: captionCell.modelData.caption
                                color: AppTheme.mutedText
                                font.pixelSize: screen.textSize * AppTheme.textScale
                                elide: Text.ElideRight
                            }
                        }
                    }
                }

                Repeater {
                    objectName: "columns"
                    model: screen.annoncesList
                    delegate: Column {
                        id: column
                        required property int index
                        required property string title
                        required property url picture
                        objectName: "column" + index
                        width: screen.columnWidth

                        Rectangle {
                            width: parent.width
                            height: screen.pictureHeight
                            color: AppTheme.pictureBackground
                            Image {
                                anchors.fill: parent
                                anchors.margins: screen.padding / 2
                                source: column.picture
                                sourceSize.width: width
                                sourceSize.height: height
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                Accessible.name: "Photo de " + column.title
                            }
                        }
                        Label {
                            width: parent.width
                            height: screen.titleHeight
                            leftPadding: screen.padding
                            rightPadding: screen.padding
                            verticalAlignment: Text.AlignVCenter
                            text: column.title
                            font.pixelSize: screen.textSize * AppTheme.textScale
                            font.bold: true
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Repeater {
                            model: screen.lines
                            delegate: Rectangle {
                                id: cell
                                required property var modelData
                                required property int index
                                readonly property bool marked: modelData.marked[column.index]
                                readonly property string value: modelData.values[column.index]
                                objectName: marked ? "marked" : "cell"
                                width: column.width
                                height: screen.rowHeight
                                color: marked ? AppTheme.accentLight
                                     : index % 2 ? AppTheme.rowAlternate : AppTheme.surface
                                Accessible.role: Accessible.Cell
                                Accessible.name: modelData.caption + " : " + value
                                                 + (marked ? ", " + modelData.markCaption : "")

                                Row {
                                    anchors.fill: parent
                                    anchors.leftMargin: screen.padding
                                    spacing: screen.padding / 2
                                    Label {
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: cell.marked
                                        text: "\ue86c" // check circle
                                        color: AppTheme.telButton
                                        font.family: AppTheme.iconFamily
                                        font.pixelSize: screen.textSize * 1.2 * AppTheme.textScale
                                        Accessible.ignored: true
                                    }
                                    Label {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: cell.width - screen.padding * (cell.marked ? 3 : 1.5)
                                               - (cell.marked ? screen.textSize * 1.2 * AppTheme.textScale : 0)
                                        text: cell.value !== "" ? cell.value : "—"
                                        font.pixelSize: screen.textSize * AppTheme.textScale
                                        font.bold: cell.marked
                                        elide: Text.ElideRight
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
