import QtQuick
import QtQuick.Controls
import Velora

// The header bar: the service's name between the back and home buttons.
MainHeaderBase {
    id: header
    implicitHeight: AppTheme.headerHeight

    onFocusHomeRequested: homeBtn.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.barTop }
            GradientStop { position: 1; color: AppTheme.barBottom }
        }
    }

    Label {
        anchors.centerIn: parent
        text: "Velora"
        color: AppTheme.accent
        font.bold: true
        // From the bar's set height, not its laid-out one: the title is laid out once.
        font.pixelSize: AppTheme.headerHeight * 0.5 * AppTheme.textScale
    }

    HeaderButton {
        id: backBtn
        objectName: "backBtn"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 6 }
        glyph: "\ue5cb" // chevron left
        text: "Retour"
        visible: header.buttonsVisible
        enabled: header.backEnabled
        onClicked: header.backPressed()
    }

    HeaderButton {
        id: homeBtn
        objectName: "homeBtn"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 6 }
        glyph: "\ue88a" // home
        text: "Accueil"
        visible: header.buttonsVisible
        enabled: header.homeEnabled
        onClicked: header.homePressed()
    }

    component HeaderButton: BarButtonSkin {
        width: height
        height: AppTheme.headerHeight * 0.8
        glyphSize: height * 0.7
        labelSize: 0
    }
}
