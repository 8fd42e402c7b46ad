import QtQuick
import QtQuick.Controls
import Velora

// A text field of several lines with a scroller, drawn like TextInputSkin.
ScrollView {
    id: area

    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias inputMethodHints: input.inputMethodHints
    property alias length: input.length
    property bool borderVisible: true
    property color borderColor: AppTheme.mutedText
    property real borderAlpha: 1

    state: AppTheme.textFieldState(enabled, input.length === 0)
    opacity: enabled ? 1 : AppTheme.disabledOpacity
    implicitHeight: input.font.pixelSize * 6
    Accessible.role: Accessible.EditableText
    Accessible.name: input.placeholderText

    TextArea {
        id: input
        wrapMode: TextEdit.Wrap
        color: AppTheme.text
        placeholderTextColor: AppTheme.mutedText
        selectByMouse: true
        padding: (area.borderVisible ? 1 : 0) + font.pixelSize * AppTheme.fieldPaddingEm
        Accessible.name: placeholderText
        background: Rectangle {
            radius: 3
            color: AppTheme.surface
            border.width: area.borderVisible ? 1 : 0
            border.color: Qt.rgba(area.borderColor.r, area.borderColor.g, area.borderColor.b,
                                  area.borderAlpha)
        }
    }
}
