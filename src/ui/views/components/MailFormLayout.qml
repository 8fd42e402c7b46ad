import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The frame of both mail forms: the heading, the ad the form is about, the fields given
// as children, then the subscription box and the send button. It scrolls when the fields
// do not fit, as they do not while the soft keyboard is up.
ColumnLayout {
    id: layout
    required property string heading
    required property string about
    required property real textSize
    required property int padding
    required property int sendButtonWidth
    required property int sendButtonHeight
    required property bool formEnabled
    property alias subscribe: subscribeBox.checked
    default property alias fields: fieldColumn.data

    signal sendClicked()
    signal subscribeToggled(bool checked)

    anchors.fill: parent
    spacing: 0

    ScreenHeading {
        text: layout.heading
        textSize: layout.textSize
    }

    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        contentHeight: content.implicitHeight + 2 * layout.padding
        boundsBehavior: Flickable.StopAtBounds

        // A column narrow enough to read, in the middle of a wide screen; where the screen
        // is wide enough for two, the subscription and the send button stand at the right
        // of the fields, so that the button shows with them.
        GridLayout {
            id: content
            readonly property bool twoColumns:
                AppTheme.columns(layout.width, layout.height) === 2
            width: twoColumns ? Math.min(parent.width - 2 * layout.padding,
                                         2 * AppTheme.formColumnWidth(parent.width))
                              : AppTheme.formColumnWidth(parent.width - 2 * layout.padding)
            x: (parent.width - width) / 2
            y: layout.padding
            columns: twoColumns ? 2 : 1
            columnSpacing: layout.padding
            rowSpacing: layout.padding
            enabled: layout.formEnabled

            Label {
                Layout.fillWidth: true
                Layout.columnSpan: content.columns
                text: layout.about
                wrapMode: Text.WordWrap
                font.pixelSize: layout.textSize * AppTheme.textScale
                font.bold: true
                color: AppTheme.text
            }
            ColumnLayout {
                id: fieldColumn
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: layout.padding
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: layout.padding

                CheckBoxSkin {
                    id: subscribeBox
                    objectName: "subscribe"
                    Layout.fillWidth: true
                    text: "Je souhaite recevoir les nouvelles annonces par e-mail"
                    font.pixelSize: layout.textSize * AppTheme.textScale
                    onToggled: layout.subscribeToggled(checked)
                }
                ButtonMailSkin {
                    objectName: "send"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: layout.sendButtonWidth
                    Layout.preferredHeight: layout.sendButtonHeight
                    text: "Envoyer"
                    onClicked: layout.sendClicked()
                }
            }
        }
    }
}
