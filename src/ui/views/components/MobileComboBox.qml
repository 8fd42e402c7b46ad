pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velora

// The choice box: the chosen entry (or the prompt) and an arrow, the whole width, glowing
// while pressed; a tap opens the list of choices in the middle of the screen, over a dimmed
// background, in rows a fingertip can hit.
MobileComboBoxBase {
    id: box

    property real textSize: AppTheme.comboBoxTextSize
    /// Drawn as the text fields around it: a border only while focused, the text at the top
    /// with the fields' inset.
    property bool fieldLook: false
    readonly property real rowHeight: AppTheme.choiceRowHeight
    /// The heading of the open list.
    property string title: box.prompt

    state: AppTheme.buttonState(enabled, tapArea.pressed, tapArea.containsMouse)
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    Accessible.role: Accessible.ComboBox
    Accessible.name: box.displayText
    Accessible.onPressAction: box.tap()
    Keys.onSpacePressed: box.tap()
    Keys.onReturnPressed: box.tap()
    Keys.onEnterPressed: box.tap()

    // The glow of the pressed box.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 6
        color: "transparent"
        border.width: 3
        border.color: AppTheme.accentLight
        visible: box.state === "down"
    }
    Rectangle {
        anchors.fill: parent
        radius: box.fieldLook ? 3 : 4
        color: AppTheme.surface
        border.width: box.state === "down" || box.activeFocus ? 2 : box.fieldLook ? 0 : 1
        border.color: box.activeFocus || box.state === "down" ? AppTheme.accent
                                                              : AppTheme.separator
    }
    FocusRing {}
    Label {
        readonly property real inset: box.textSize * AppTheme.fieldPaddingEm
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.leftMargin: box.fieldLook ? inset : box.textSize / 2
        y: box.fieldLook ? inset : (parent.height - height) / 2
        text: box.displayText
        elide: Text.ElideRight
        color: box.selectedIndex < 0 ? AppTheme.mutedText : AppTheme.text
        font.pixelSize: box.textSize * AppTheme.textScale
    }
    Label {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: box.textSize / 2
        anchors.verticalCenter: parent.verticalCenter
        text: "\ue5c5" // arrow drop down
        color: AppTheme.accent
        font.family: AppTheme.iconFamily
        font.pixelSize: box.textSize * 1.2
        Accessible.ignored: true
    }
    MouseArea {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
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
        height: Math.min(box.rowHeight + choices.contentHeight,
                         (parent ? parent.height : 0) * 0.8)
        padding: 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnPressOutside
        visible: box.listOpen
        onOpened: {
            choices.currentIndex = box.selectedRow;
            choices.positionViewAtIndex(Math.max(0, box.selectedRow), ListView.Center);
        }
        onClosed: box.dismiss()

        Label {
            id: heading
            width: parent.width
            height: box.rowHeight
            leftPadding: box.textSize
            verticalAlignment: Text.AlignVCenter
            text: box.title
            elide: Text.ElideRight
            color: AppTheme.barText
            font.bold: true
            font.pixelSize: box.textSize * AppTheme.textScale
            background: Rectangle { color: AppTheme.barTop }
        }
        ListView {
            id: choices
            objectName: box.objectName + "List"
            y: heading.height
            width: parent.width
            height: parent.height - heading.height
            clip: true
            focus: true
            model: box.rows
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            Keys.onReturnPressed: box.pick(currentIndex)
            Keys.onEnterPressed: box.pick(currentIndex)
            delegate: ItemDelegate {
                id: row
                required property int index
                required property string modelData
                width: ListView.view.width
                height: box.rowHeight
                leftPadding: box.textSize
                text: row.modelData
                font.pixelSize: box.textSize * AppTheme.textScale
                Accessible.name: row.modelData
                Accessible.onPressAction: box.pick(row.index)
                onClicked: box.pick(row.index)
                contentItem: Label {
                    text: row.text
                    font: row.font
                    color: AppTheme.text
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                // The chosen entry in the accent's light tint; the keyboard's one with a bar.
                background: Rectangle {
                    color: row.down ? AppTheme.chrome
                                    : row.index === box.selectedRow ? AppTheme.accentLight
                                                                      : AppTheme.surface
                    Rectangle {
                        width: 4
                        height: parent.height
                        color: AppTheme.accent
                        visible: row.ListView.isCurrentItem
                    }
                    Rectangle {
                        y: parent.height - 1
                        width: parent.width
                        height: 1
                        color: AppTheme.separator
                    }
                }
            }
            ScrollIndicator.vertical: ScrollIndicator {
                Accessible.ignored: true
            }
        }
    }
}
