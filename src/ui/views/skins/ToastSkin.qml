import QtQuick
import Velora

// The look of a toast: a line of text, two when it is too long for the screen, on a dark
// background with a drop shadow, at the bottom of its parent, centred; it fades out on going
// to "closed".
Item {
    id: skin

    required property Toaster toaster

    readonly property real padding: toaster.textSize * 0.8
    // Round ends as high as one line, however many lines it has.
    readonly property real radius: (toaster.textSize * 1.2 + padding) / 2

    // The parent may go first when the window closes.
    anchors.horizontalCenter: parent?.horizontalCenter
    anchors.bottom: parent?.bottom
    anchors.bottomMargin: toaster.textSize * 3
    width: Math.min(label.implicitWidth + 2 * padding, (parent?.width ?? 0) - 2 * padding)
    height: label.implicitHeight + padding
    z: 1

    state: toaster.state
    states: [
        State {
            name: "normal"
        },
        State {
            name: "closed"
            PropertyChanges {
                content.opacity: 0
            }
        }
    ]
    transitions: Transition {
        NumberAnimation {
            property: "opacity"
            duration: skin.toaster.fadeDuration
        }
    }

    Item {
        id: content

        anchors.fill: parent

        Rectangle {
            objectName: "shadow"
            x: 2
            y: 3
            width: parent.width
            height: parent.height
            radius: skin.radius
            color: AppTheme.toastShadow
        }

        Rectangle {
            anchors.fill: parent
            radius: skin.radius
            color: AppTheme.toast
        }

        Text {
            id: label

            objectName: "toastText"
            anchors.centerIn: parent
            width: parent.width - 2 * skin.padding
            horizontalAlignment: Text.AlignHCenter
            text: skin.toaster.text
            // Qt Quick fonts take whole pixel sizes: 12.5 draws at the nearest one.
            font.family: AppTheme.fontFamily
            font.pixelSize: skin.toaster.textSize * AppTheme.textScale
            color: AppTheme.barText
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
