import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velora

// The application window. It shows at once, with the splash; the screens (MainContainer)
// are built into it while its first frame is drawn.
ApplicationWindow {
    id: window
    title: "Velora Mobile"
    visible: false
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
    // Spinners, selections and focus marks in the app's colours.
    Material.accent: AppTheme.accent
    Material.primary: AppTheme.barTop
    // The window's own ground, which costs no drawing: the splash's while it shows (the
    // first frame draws nothing else), then the screens'.
    color: splashScreen.gone ? Material.backgroundColor : AppTheme.splash
    background: null

    // Where toasts are shown: above the screens and above a modal dialog's dimming.
    readonly property Item toastLayer: Overlay.overlay
    // What covers the window until the screens are ready.
    readonly property SplashScreenBase splash: splashScreen

    SplashScreen {
        id: splashScreen
        anchors.fill: parent
        z: 1000
    }
}
