import QtQuick
import Velora

// What shows while the app starts: one portrait picture made for screens 1080 pixels
// wide, zoomed to fill the screen (what overflows is cut off), decoded at the screen's
// size off the UI thread, over the window's ground of the picture's own colour. Once
// dismissed it fades out, then holds nothing.
SplashScreenBase {
    id: splash
    visible: !gone

    Loader {
        id: picture
        // The picture is decoded: the next frame shows it. The item goes before the status
        // changes when the loader is deactivated.
        readonly property bool ready: (picture.item as Image)?.status === Image.Ready

        anchors.fill: parent
        active: splash.pictureWanted && !splash.gone
        asynchronous: true
        onReadyChanged: if (ready) splash.pictureReady()
        sourceComponent: Image {
            source: "qrc:/Velora/assets/splash.png"
            sourceSize.width: parent.width
            sourceSize.height: parent.height
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
    }

    // Made only for the warm-up frame: a start that draws none lays out no text and reads no
    // picture for it before its first frame.
    Loader {
        active: splash.warming
        sourceComponent: Item {
            width: 2
            height: 2
            clip: true

            Text {
                text: "V"
                color: AppTheme.accent
                font.bold: true
            }
            Image {
                source: "qrc:/Velora/assets/renderers/dotted.png"
            }
            Rectangle {
                width: 8
                height: 8
                radius: 2
                color: AppTheme.accent
            }
        }
    }

    NumberAnimation {
        id: fade
        target: splash
        property: "opacity"
        to: 0
        duration: splash.fadeMs
        onFinished: splash.fadeFinished()
    }

    onFadingChanged: if (fading) fade.start()
}
