pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velora

// The messages panel: a centred column that says why there is no list to see.
AnnoncesContentsMessagesBase {
    id: panel
    sizeClass: AppTheme.sizeClass
    fontFamily: AppTheme.fontFamily
    textScale: AppTheme.textScale

    messages: Column {
        anchors.centerIn: panel
        width: panel.textWidth
        spacing: panel.textSize / 2

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.state === "loading"
            running: visible
            // The loading message says it.
            Accessible.ignored: true
        }
        MessageLabel {
            font.pixelSize: panel.textSize
            text: panel.loadingLabel
            visible: panel.state === "loading"
        }
        MessageLabel {
            font.pixelSize: panel.textSize
            text: panel.noAnnoncesLabel
            visible: panel.state === "noAnnonces"
        }
        MessageLabel {
            font.pixelSize: panel.textSize
            text: panel.noInternetLabel
            visible: panel.state === "noInternet"
        }
        MessageLabel {
            font.pixelSize: panel.textSize
            text: panel.ressayerLabel
            visible: panel.state === "noInternet"
            font.underline: true
        }
    }

    // The states the view sets; the messages follow them.
    states: [
        State { name: "loading" },
        State { name: "noAnnonces" },
        State { name: "noInternet" }
    ]

    component MessageLabel: Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: AppTheme.secondaryText
        font.family: AppTheme.fontFamily
    }
}
