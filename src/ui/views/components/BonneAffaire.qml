import QtQuick
import QtQuick.Controls
import Velora

// The good-deals panel: a heading of two labels over the good-deals carousel.
BonneAffaireBase {
    id: panel
    scrollingAnnonces: scrollingAnnonces

    readonly property int headingSize: AppTheme.goodDealsHeadingSize

    Rectangle {
        id: heading
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: panel.headingSize * 1.8
        color: AppTheme.barTop

        Row {
            anchors.centerIn: parent
            spacing: panel.headingSize / 3
            Accessible.role: Accessible.Heading
            Accessible.name: "Bonnes affaires du moment"

            Label {
                text: "BONNES AFFAIRES"
                color: AppTheme.accent
                font.bold: true
                font.pixelSize: panel.headingSize * AppTheme.textScale
                Accessible.ignored: true
            }
            Label {
                text: "du moment"
                color: AppTheme.barText
                font.pixelSize: panel.headingSize * AppTheme.textScale
                Accessible.ignored: true
            }
        }
    }

    ScrollingBonneAnnonces {
        id: scrollingAnnonces
        objectName: "scrollingAnnonces"
        anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: parent.bottom }
    }

    AnnoncesContentsMessages {
        anchors.fill: parent
        z: 1
        visible: panel.messagesState !== ""
        state: panel.messagesState
        Rectangle {
            anchors.fill: parent
            z: -1
            color: AppTheme.surface
        }

        // On the message, above the carousel, which would take the finger first.
        TapHandler {
            enabled: panel.retryArmed
            onTapped: panel.tapped()
        }
    }
}
