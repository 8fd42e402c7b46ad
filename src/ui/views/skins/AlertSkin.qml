pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The look of a SkinnableAlert: title line, message and button bar on a bordered background.
Popup {
    id: skin

    required property SkinnableAlert alert

    x: alert.geometry.x
    y: alert.geometry.y
    width: alert.geometry.width
    height: alert.geometry.height
    modal: alert.modal
    focus: true
    // Only the dialog's buttons close it: not Esc, not the back key, not a press outside.
    closePolicy: Popup.NoAutoClose
    padding: 0

    background: Rectangle {
        color: AppTheme.surface
        border.color: AppTheme.mutedText
        border.width: 1
        radius: 3
        opacity: skin.alert.backgroundAlpha
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "titleDisplay"
            Layout.fillWidth: true
            Layout.margins: 10
            text: skin.alert.title
            font.pixelSize: skin.alert.textSize * AppTheme.textScale
            font.bold: true
            color: AppTheme.text
            elide: Text.ElideRight
        }

        Label {
            objectName: "textDisplay"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 10
            text: skin.alert.text
            font.pixelSize: skin.alert.textSize * AppTheme.textScale
            color: AppTheme.text
            wrapMode: Text.Wrap
        }

        Row {
            id: bar

            objectName: "controlBarGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: skin.alert.buttonHeight

            Repeater {
                id: buttons

                model: skin.alert.buttons

                Button {
                    required property var modelData

                    width: bar.width / buttons.count
                    height: bar.height
                    flat: true
                    text: modelData.label
                    font.pixelSize: skin.alert.buttonTextSize * AppTheme.textScale
                    font.capitalization: Font.MixedCase
                    Accessible.onPressAction: skin.alert.press(modelData.flag)
                    onClicked: skin.alert.press(modelData.flag)
                }
            }
        }
    }
}
