pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velora

// A list row: the icon, the label above the message, and a decorator at the end; the
// loading row shows a spinner instead. Separators are dotted lines.
ListIconItemRendererBase {
    id: row

    property url iconSource
    property int iconWidth
    property int iconHeight
    property string label
    // A line under the message, in the secondary text colour; none when empty.
    property string note
    // What a screen reader says of the row, in one name; the label where it is empty.
    property string spokenText
    property bool selected
    property int rowIndex
    readonly property bool pressed: tap.pressed
    readonly property int margin: Math.max(4, iconHeight / 10)

    property color downColor: AppTheme.rowDown
    property color selectionColor: AppTheme.accentLight
    property color rollOverColor: AppTheme.rowHover
    property list<color> alternatingItemColors: [AppTheme.surface, AppTheme.rowAlternate]

    signal clicked()

    Accessible.role: Accessible.ListItem
    Accessible.name: row.loadingRow ? "Chargement en cours..."
                   : (row.spokenText !== "" ? row.spokenText : row.label)
                     + (row.note.length > 0 ? ", " + row.note : "")
    Accessible.onPressAction: row.clicked()

    sizeClass: AppTheme.sizeClass
    styleTextSize: AppTheme.globalTextSize
    textScale: AppTheme.textScale
    implicitHeight: Math.max(row.iconHeight, texts.implicitHeight) + 2 * row.margin

    Rectangle {
        anchors.fill: parent
        color: row.pressed ? row.downColor
             : row.selected ? row.selectionColor
             : hover.hovered ? row.rollOverColor
             : row.activeFocus ? row.selectionColor
             // A row being recycled has no index for a moment.
             : row.alternatingItemColors.length > 0 && row.rowIndex >= 0
               ? row.alternatingItemColors[row.rowIndex % row.alternatingItemColors.length]
               : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        visible: row.pressed || row.selected
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.pressedShade }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.1) }
        }
    }

    Image {
        id: icon
        objectName: "icon"
        x: row.margin
        anchors.verticalCenter: parent.verticalCenter
        width: row.iconWidth
        height: row.iconHeight
        visible: !row.loadingRow
        source: row.loadingRow ? "" : row.iconSource
        // The row's name says what the thumbnail shows.
        Accessible.ignored: true
        // Decoded at the size shown, never at the picture's own size.
        sourceSize.width: row.iconWidth
        sourceSize.height: row.iconHeight
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        clip: true
    }

    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: row.margin * 2
        anchors.right: decorator.left
        anchors.rightMargin: row.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.margin / 2
        visible: !row.loadingRow
        // The row's name says it all.
        Accessible.ignored: true

        Label {
            width: parent.width
            text: row.label
            font.bold: true
            font.pixelSize: row.labelTextSize
            elide: Text.ElideRight
            color: AppTheme.text
            Accessible.ignored: true
        }
        // Read-only and not selectable.
        Text {
            objectName: "message"
            width: parent.width
            // Whatever the message holds is markup: it decides the message's look.
            text: row.styledMessage
            textFormat: Text.StyledText
            wrapMode: Text.WordWrap
            font.family: AppTheme.fontFamily
            font.pixelSize: row.messageTextSize
            Accessible.ignored: true
        }
        Label {
            objectName: "note"
            width: parent.width
            visible: row.note.length > 0
            text: row.note
            font.pixelSize: row.labelTextSize * 0.8
            elide: Text.ElideRight
            color: AppTheme.secondaryText
        }
    }

    Label {
        id: decorator
        anchors.right: parent.right
        anchors.rightMargin: row.margin * 2
        anchors.verticalCenter: parent.verticalCenter
        visible: !row.loadingRow
        text: "\ue5cc" // chevron right
        font.family: AppTheme.iconFamily
        font.pixelSize: row.labelTextSize * 1.6
        color: AppTheme.decorator
        Accessible.ignored: true
    }

    // Made the first time this row object draws the loading row, shown while it does.
    spinner: BusyIndicator {
        objectName: "spinner"
        anchors.centerIn: row
        visible: row.loadingRow
        running: row.loadingRow
        width: row.spinnerSize > 0 ? row.spinnerSize : implicitWidth
        height: row.spinnerSize > 0 ? row.spinnerSize : implicitHeight
    }

    Separator {
        anchors.bottom: parent.bottom
    }
    Separator {
        anchors.top: parent.top
        visible: !row.pressed && !row.selected
    }

    FocusRing {}

    HoverHandler {
        id: hover
    }
    TapHandler {
        id: tap
        onTapped: row.clicked()
    }

    component Separator: Image {
        width: parent.width
        height: 1
        source: "qrc:/Velora/assets/renderers/dotted.png"
        fillMode: Image.Tile
        Accessible.ignored: true
    }
}
