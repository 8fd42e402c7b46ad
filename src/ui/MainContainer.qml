import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The screens: header, the view stack and footer, from top to bottom, filling the window.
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
