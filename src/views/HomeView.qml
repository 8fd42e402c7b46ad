import QtQuick
import QtQuick.Layouts
import Velora

// The home screen: the brand grid above the good-deals panel and the main menu, which
// sit one above the other in portrait and side by side in landscape.
HomeViewBase {
    id: home
    deviceType: AppTheme.deviceType
    state: layoutState

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AutoMarque {
            id: carousel
            objectName: "carousel"
            Layout.fillWidth: true
            Layout.preferredHeight: home.height * 0.3
        }

        GridLayout {
            id: innerContainer
            Layout.fillWidth: true
            Layout.fillHeight: true
            rowSpacing: 0
            columnSpacing: 0
            flow: home.state.startsWith("landscape") ? GridLayout.LeftToRight : GridLayout.TopToBottom
            columns: flow === GridLayout.LeftToRight ? 2 : 1

            BonneAffaire {
                id: headList
                objectName: "headList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: innerContainer.columns === 2 ? innerContainer.width * 0.65 : innerContainer.width
                Layout.preferredHeight: innerContainer.columns === 2 ? innerContainer.height : innerContainer.height * 0.65
            }

            MainMenu {
                id: midleContent
                objectName: "midleContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: innerContainer.columns === 2 ? innerContainer.width * 0.35 : innerContainer.width
                Layout.preferredHeight: innerContainer.columns === 2 ? innerContainer.height : innerContainer.height * 0.35
            }
        }
    }

    states: [
        State { name: "portraitPhone" },
        State { name: "landscapePhone" },
        State { name: "portraitTablet" },
        State { name: "landscapeTablet" }
    ]
}
