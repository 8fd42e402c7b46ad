import QtQuick
import QtQuick.Controls
import Velora

// One good deal: its first picture filling the card, its title and price over the top,
// a loading label until the picture is displayed, and a highlight while it is pressed.
Item {
    id: card
    objectName: "bonneAffaireCard"

    required property int index
    required property string title
    required property string prix
    required property url picture

    readonly property bool isImgLoaded: photo.status === Image.Ready
    // Pixel sizes are whole numbers: 12.5 is drawn at 12.
    readonly property int textSize: Math.floor(AppTheme.pick(50, 23, 12.5, 18, 23))

    signal chosen()

    Rectangle {
        anchors.fill: parent
        color: "#e8e8e8"
    }

    Image {
        id: photo
        anchors.fill: parent
        source: card.picture
        asynchronous: true
        // Decoded at the size shown.
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectCrop
        clip: true
    }

    Label {
        anchors.centerIn: parent
        visible: !card.isImgLoaded
        text: "Chargement de la photo..."
        color: "#555555"
        font.pixelSize: AppTheme.pick(35, 18, 12, 16, 18)
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: texts.implicitHeight + card.textSize
        color: Qt.rgba(0, 0, 0, 0.6)

        Column {
            id: texts
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors.leftMargin: card.textSize / 2
            anchors.rightMargin: card.textSize / 2

            Label {
                width: parent.width
                text: card.title
                color: "white"
                elide: Text.ElideRight
                font.pixelSize: card.textSize
            }
            Label {
                width: parent.width
                text: card.prix
                color: "#f5a623"
                font.bold: true
                font.pixelSize: card.textSize
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: tap.pressed
        color: Qt.rgba(0, 0, 0, 0.2)
    }

    TapHandler {
        id: tap
        onTapped: card.chosen()
    }
}
