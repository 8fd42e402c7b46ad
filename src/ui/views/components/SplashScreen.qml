import QtQuick
import Velora

// What shows while the app starts: one portrait picture made for screens 1080 pixels
// wide, zoomed to fill the screen (what overflows is cut off), decoded at the screen's
// size off the UI thread. Once dismissed it fades out, then holds nothing.
SplashScreenBase {
    id: splash
    visible: !gone

    Rectangle {
        anchors.fill: parent
        // The picture's own dark ground, shown until the picture is decoded.
        color: AppTheme.splash
    }

    Loader {
        anchors.fill: parent
        active: !splash.gone
        // Made after the first turn of the event loop: a splash dismissed at once never
        // reads its picture.
        asynchronous: true
        sourceComponent: Image {
            source: "qrc:/Velora/assets/splash.png"
            sourceSize.width: parent.width
            sourceSize.height: parent.height
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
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
