import QtQuick
import QtQuick.Controls
import Velora

// The messages panel: a centred column that says why there is no list to see.
AnnoncesContentsMessagesBase {
    id: panel
    sizeClass: AppTheme.sizeClass
    fontFamily: AppTheme.fontFamily
    textScale: AppTheme.textScale

    Column {
        anchors.centerIn: parent
        width: panel.textWidth
        spacing: panel.textSize / 2

        BusyIndicator {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            visible: false
            running: visible
            // The loading message says it.
            Accessible.ignored: true
        }
        MessageLabel {
            id: loading
            font.pixelSize: panel.textSize
            text: panel.loadingLabel
        }
        MessageLabel {
            id: noAnnonces
            font.pixelSize: panel.textSize
            text: panel.noAnnoncesLabel
        }
        MessageLabel {
            id: noInternet
            font.pixelSize: panel.textSize
            text: panel.noInternetLabel
        }
        MessageLabel {
            id: ressayer
            font.pixelSize: panel.textSize
            text: panel.ressayerLabel
            font.underline: true
        }
    }

    states: [
        State {
            name: "loading"
            PropertyChanges { target: spinner; visible: true }
            PropertyChanges { target: loading; visible: true }
        },
        State {
            name: "noAnnonces"
            PropertyChanges { target: noAnnonces; visible: true }
        },
        State {
            name: "noInternet"
            PropertyChanges { target: noInternet; visible: true }
            PropertyChanges { target: ressayer; visible: true }
        }
    ]

    component MessageLabel: Label {
        width: parent.width
        visible: false
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: AppTheme.secondaryText
        font.family: AppTheme.fontFamily
    }
}
