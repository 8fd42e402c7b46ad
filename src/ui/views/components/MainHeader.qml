import QtQuick
import QtQuick.Controls
import Velora

// The header bar: the service's name between the back and home buttons.
MainHeaderBase {
    id: header
    implicitHeight: AppTheme.pick(120, 72, 40, 60, 80)

    onFocusHomeRequested: homeBtn.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#2b2b2b" }
            GradientStop { position: 1; color: "#111111" }
        }
    }

    Label {
        anchors.centerIn: parent
        text: "Velora"
        color: "#f5a623"
        font.bold: true
        font.pixelSize: header.height * 0.5
    }

    HeaderButton {
        id: backBtn
        objectName: "backBtn"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 6 }
        glyph: "\u2039"
        visible: header.buttonsVisible
        enabled: header.backEnabled
        onClicked: header.backPressed()
    }

    HeaderButton {
        id: homeBtn
        objectName: "homeBtn"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 6 }
        glyph: "\u2302"
        visible: header.buttonsVisible
        enabled: header.homeEnabled
        onClicked: header.homePressed()
    }

    component HeaderButton: AbstractButton {
        id: control
        property string glyph
        width: height
        height: parent.height * 0.8
        opacity: enabled ? 1 : 0.5
        background: Rectangle {
            radius: 4
            color: control.down ? "#555555" : "#3a3a3a"
            border.color: "#666666"
        }
        contentItem: Text {
            text: control.glyph
            color: "white"
            font.pixelSize: control.height * 0.6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
