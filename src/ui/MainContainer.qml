import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The screens: header, the view stack and footer, from top to bottom, filling the window.
// The parts the application object works with are handed to it here.
MainContainerBase {
    id: mainContainer
    anchors.fill: parent
    header: mainHeader
    navigator: stack
    home: homeView
    onPushRequested: (url, screenData) => stack.push(url, { "screenData": screenData })
    onPopRequested: stack.pop()
    onPopToFirstRequested: stack.pop(null)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MainHeader {
            id: mainHeader
            objectName: "header"
            Layout.fillWidth: true
        }

        StackView {
            id: stack
            objectName: "navigator"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            initialItem: HomeView {
                id: homeView
            }
        }

        MainFooter {
            id: footer
            objectName: "footer"
            Layout.fillWidth: true
        }
    }
}
