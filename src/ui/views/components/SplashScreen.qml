import QtQuick

// What shows while the app starts: one portrait picture made for screens 1080 pixels
// wide, zoomed to fill the screen (what overflows is cut off), fading once started.
Image {
    id: splash
    source: "qrc:/Velora/assets/splash.png"
    fillMode: Image.PreserveAspectCrop
    asynchronous: false

    SequentialAnimation on opacity {
        running: true
        PauseAnimation { duration: 800 }
        NumberAnimation { to: 0; duration: 400; easing.type: Easing.OutQuad }
        PropertyAction { target: splash; property: "visible"; value: false }
    }
}
