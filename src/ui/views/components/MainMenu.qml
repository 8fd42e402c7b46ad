import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velora

// The main menu of the home screen.
MainMenuBase {
    id: menu

    /// The buttons share the menu's height while 0; else each is this high, from the top.
    property real buttonHeight: 0
    readonly property int margin: 6

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: menu.margin
        spacing: menu.margin

        MenuButton {
            objectName: "nouvelles"
            text: "NOUVELLES ANNONCES"
            fixedHeight: menu.buttonHeight
            onClicked: menu.nouvellesPressed()
        }
        MenuButton {
            objectName: "topO"
            text: "TOP OCCASIONS"
            fixedHeight: menu.buttonHeight
            onClicked: menu.topOPressed()
        }
        MenuButton {
            objectName: "search"
            text: "RECHERCHER"
            fixedHeight: menu.buttonHeight
            onClicked: menu.searchPressed()
        }
        Item {
            Layout.fillHeight: true
            visible: menu.buttonHeight > 0
        }
    }

    component MenuButton: AbstractButton {
        id: control
        Layout.fillWidth: true
        /// 0: a share of the menu's height.
        property real fixedHeight
        Layout.fillHeight: control.fixedHeight <= 0
        Layout.preferredHeight: control.fixedHeight
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: control.clicked()
        background: Rectangle {
            radius: 4
            color: AppTheme.accent
            opacity: control.down ? AppTheme.pressedOpacity : 1
        }
        FocusRing {}
        contentItem: Label {
            text: control.text
            color: AppTheme.barText
            font.bold: true
            font.pixelSize: AppTheme.menuLabelSize * AppTheme.textScale
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // A narrow menu breaks a label between its words before it cuts one.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            // A larger text size that the button cannot hold shrinks to what it holds, down
            // to the standard size.
            fontSizeMode: Text.Fit
            minimumPixelSize: AppTheme.menuLabelSize
            elide: Text.ElideRight
        }
    }
}
