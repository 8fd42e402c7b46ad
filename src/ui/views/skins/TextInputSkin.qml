import QtQuick
import QtQuick.Controls
import Velora

// A one-line text field. With `borderVisible` the border and its shadow are drawn and the
// background and text sit 1 pixel inside it; the prompt shows while the field is empty.
TextField {
    id: field

    property bool borderVisible: true
    property color borderColor: AppTheme.mutedText
    property real borderAlpha: 1

    state: AppTheme.textFieldState(enabled, length === 0)
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    color: AppTheme.text
    placeholderTextColor: AppTheme.mutedText
    selectByMouse: true
    padding: (borderVisible ? 1 : 0) + font.pixelSize * AppTheme.fieldPaddingEm
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText

    background: Item {
        implicitHeight: field.font.pixelSize * AppTheme.fieldHeightEm
        implicitWidth: field.font.pixelSize * 12
        // The shadow: 1 pixel down, half strength.
        Rectangle {
            visible: field.borderVisible
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 3
            color: AppTheme.shadow
            opacity: 0.5
        }
        Rectangle {
            anchors.fill: parent
            radius: 3
            color: AppTheme.surface
            border.width: field.borderVisible ? 1 : 0
            border.color: Qt.rgba(field.borderColor.r, field.borderColor.g, field.borderColor.b,
                                  field.borderAlpha)
        }
    }
}
