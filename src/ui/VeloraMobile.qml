import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velora

// The application window: header, the view stack and footer, from top to bottom.
ApplicationWindow {
    id: window
    title: "Velora Mobile"
    visible: false
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.globalTextSize
    // Spinners, selections and focus marks in the app's colours.
    Material.accent: AppTheme.accent
    Material.primary: AppTheme.barTop

    // Where toasts are shown: above the screens and above a modal dialog's dimming.
    readonly property Item toastLayer: Overlay.overlay

    ColumnLayout {
        id: mainContainer
        anchors.fill: parent
        spacing: 0

        MainHeader {
            id: header
            objectName: "header"
            Layout.fillWidth: true
        }

        StackView {
            id: navigator
            objectName: "navigator"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            initialItem: HomeView {}

            function pushScreen(url, data) {
                push(url, { "screenData": data });
            }
            function popScreen() {
                pop();
            }
            function popToFirst() {
                pop(null);
            }
        }

        MainFooter {
            id: footer
            objectName: "footer"
            Layout.fillWidth: true
        }
    }

    SplashScreen {
        anchors.fill: parent
        z: 1000
    }
}
