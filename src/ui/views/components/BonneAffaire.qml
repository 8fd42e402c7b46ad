import QtQuick
import QtQuick.Controls
import Velora

// The good-deals panel: a heading over the good-deals carousel.
BonneAffaireBase {
    id: panel
    scrollingAnnonces: scrollingAnnonces

    readonly property int headingSize: AppTheme.goodDealsHeadingSize

    Rectangle {
        id: heading
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: panel.headingSize * 1.8
        color: AppTheme.barTop
        // On the bar: a text item is read as a label whatever role it is given.
        Accessible.role: Accessible.Heading
        Accessible.name: "Bonnes affaires du moment"

        // One line: where the bar is too narrow for the heading at the user's text size, it
        // is drawn as large as the bar holds, never cut.
        Label {
            anchors.fill: parent
            anchors.leftMargin: panel.headingSize / 3
            anchors.rightMargin: panel.headingSize / 3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.StyledText
            text: "<font color='" + AppTheme.accent + "'><b>BONNES AFFAIRES</b></font> du moment"
            color: AppTheme.barText
            font.pixelSize: panel.headingSize * AppTheme.textScale
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 1
            Accessible.ignored: true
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
