pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velora

// The choice box: the chosen entry (or the prompt) and an arrow, the whole width; a tap opens
// the list of choices in the middle of the screen, over a dimmed background.
MobileComboBoxBase {
    id: box
    sizeClass: AppTheme.sizeClass
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.ComboBox
    Accessible.name: box.displayText
    Accessible.onPressAction: box.tap()
    Keys.onSpacePressed: box.tap()
    Keys.onReturnPressed: box.tap()
    Keys.onEnterPressed: box.tap()

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "#ffffff"
        border.width: tapArea.pressed || box.activeFocus ? 2 : 1
        border.color: box.activeFocus ? "#b36b00" : tapArea.pressed ? "#f5a623" : "#bdbdbd"
    }
    // The glow of the pressed box.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 6
        color: "transparent"
        border.width: 3
        border.color: "#66f5a623"
        visible: tapArea.pressed
    }
    Label {
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.leftMargin: box.textSize / 2
        anchors.verticalCenter: parent.verticalCenter
        text: box.displayText
        elide: Text.ElideRight
        color: box.selectedIndex < 0 ? "#8a8a8a" : "#222222"
        font.pixelSize: box.textSize
    }
    Label {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: box.textSize / 2
        anchors.verticalCenter: parent.verticalCenter
        text: "\u25be"
        color: "#f5a623"
        font.pixelSize: box.textSize * 1.2
    }
    MouseArea {
        id: tapArea
        anchors.fill: parent
        onClicked: {
            box.forceActiveFocus();
            box.tap();
        }
    }

    Popup {
        id: list
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.round((parent ? parent.width : 0) * 0.85)
        height: Math.min(choices.contentHeight, (parent ? parent.height : 0) * 0.8)
        padding: 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnPressOutside
        visible: box.listOpen
        onClosed: box.dismiss()

        contentItem: ListView {
            id: choices
            objectName: box.objectName + "List"
            clip: true
            focus: true
            model: box.labels
            currentIndex: box.selectedIndex
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            Keys.onReturnPressed: box.pick(currentIndex)
            Keys.onEnterPressed: box.pick(currentIndex)
            header: Label {
                width: ListView.view.width
                height: box.rowHeight
                leftPadding: box.textSize
                verticalAlignment: Text.AlignVCenter
                text: box.prompt
                elide: Text.ElideRight
                color: "#ffffff"
                font.bold: true
                font.pixelSize: box.textSize
                background: Rectangle { color: "#2b2b2b" }
            }
            delegate: ItemDelegate {
                id: row
                required property int index
                required property string modelData
                width: ListView.view.width
                height: box.rowHeight
                leftPadding: box.textSize
                text: row.modelData
                font.pixelSize: box.textSize
                highlighted: row.index === box.selectedIndex || row.ListView.isCurrentItem
                onClicked: box.pick(row.index)
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }
}
