import QtQuick
import QtQuick.Layouts
import Velora

// The footer bar: search, favourites, recently viewed and about.
MainFooterBase {
    id: footer
    implicitHeight: AppTheme.footerHeight

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.barTop }
            GradientStop { position: 1; color: AppTheme.barBottom }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        FooterButton {
            objectName: "searchBtn"
            text: "Rechercher"
            glyph: "\ue8b6" // search
            enabled: footer.currentButton !== objectName
            onClicked: footer.searchPressed()
        }
        FooterButton {
            objectName: "favorisBtn"
            text: "Ma sélection"
            glyph: "\ue838" // star
            enabled: footer.currentButton !== objectName
            onClicked: footer.favorisPressed()
        }
        FooterButton {
            objectName: "recentsBtn"
            text: "Vus récemment"
            glyph: "\ue889" // history
            enabled: footer.currentButton !== objectName
            onClicked: footer.recentsPressed()
        }
        FooterButton {
            objectName: "aproposBtn"
            text: "À propos"
            glyph: "\ue88e" // info
            enabled: footer.currentButton !== objectName
            onClicked: footer.aproposPressed()
        }
    }

    component FooterButton: BarButtonSkin {
        Layout.fillWidth: true
        Layout.fillHeight: true
        // From the bar's set height, not the laid-out one: each text is laid out once.
        glyphSize: AppTheme.footerHeight * 0.4
        labelSize: AppTheme.footerHeight * 0.2
    }
}
