pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velora

// The cells of a list of ads: one column, or two where the screen is wide enough for both.
GridView {
    // The screen's size, which decides the columns.
    required property size area
    // A list beside the chosen ad's details keeps one column.
    property bool oneColumn: false
    readonly property int columns: oneColumn ? 1 : AppTheme.columns(area.width, area.height)

    objectName: "annoncesList"
    clip: true
    currentIndex: -1
    activeFocusOnTab: true
    cellWidth: Math.floor(width / columns)

    // Only a mark of where the list is: the rows speak for themselves.
    ScrollIndicator.vertical: ScrollIndicator {
        Accessible.ignored: true
    }
}
