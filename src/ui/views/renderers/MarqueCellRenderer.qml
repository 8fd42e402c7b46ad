import QtQuick
import Velora

// One tile of the brand grid: the brand's logo once it is stored; a tap chooses the brand.
Item {
    id: cell
    objectName: "marqueCell"

    required property int index
    required property url logo
    required property string name

    signal chosen()

    Accessible.role: Accessible.Button
    Accessible.name: cell.name
    Accessible.onPressAction: cell.chosen()

    // Square in the middle of its cell, however the line stretches the cell.
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(cell.width, cell.height) * 7 / 8
        height: width
        radius: width / 10
        color: tap.pressed ? AppTheme.accentLight : AppTheme.surface
        border.color: AppTheme.separator

        Image {
            anchors.fill: parent
            anchors.margins: parent.width / 10
            source: cell.logo
            Accessible.ignored: true
            asynchronous: true
            // Decoded at the size shown.
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
    }

    FocusRing {}

    TapHandler {
        id: tap
        onTapped: cell.chosen()
    }
}
