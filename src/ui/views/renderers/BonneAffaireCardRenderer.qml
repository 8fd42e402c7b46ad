import QtQuick
import QtQuick.Controls
import Velora

// One good deal: its title and price in a band at the top, its first picture whole in the
// rest of the card under the band, a loading label until the picture is displayed (none for
// a deal with no picture), and a highlight while it is pressed.
Item {
    id: card
    objectName: "bonneAffaireCard"

    required property int index
    required property string title
    required property string prix
    required property url picture
    required property bool hasImages
    required property string spokenName
    // False keeps the picture unread.
    property bool pictureWanted: true

    readonly property bool isImgLoaded: photo.status === Image.Ready
    // Pixel sizes are whole numbers: 12.5 is drawn at 12.
    readonly property int textSize: AppTheme.goodDealTitleSize

    signal chosen()

    Accessible.role: Accessible.Button
    Accessible.name: card.spokenName
    Accessible.onPressAction: card.chosen()

    Rectangle {
        anchors.fill: parent
        color: AppTheme.chrome
    }

    Image {
        id: photo
        anchors { left: parent.left; right: parent.right; top: band.bottom; bottom: parent.bottom }
        source: card.pictureWanted ? card.picture : ""
        Accessible.ignored: true
        asynchronous: true
        // Decoded at the size shown.
        sourceSize.width: width
        sourceSize.height: height
        // Whole, so that nothing drawn at its edges is cut.
        fillMode: Image.PreserveAspectFit
    }

    Label {
        objectName: "loading"
        anchors.centerIn: parent
        visible: card.hasImages && !card.isImgLoaded
        text: "Chargement de la photo..."
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.goodDealLoadingTextSize * AppTheme.textScale
    }

    Rectangle {
        id: band
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // From the labels' heights, which are known as soon as they are made, not the
        // column's, known only once it is laid out: the picture under the band is then read
        // once, at its final size.
        height: title.implicitHeight + prix.implicitHeight + card.textSize
        color: AppTheme.captionShade

        Column {
            id: texts
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors.leftMargin: card.textSize / 2
            anchors.rightMargin: card.textSize / 2

            Label {
                id: title
                width: parent.width
                text: card.title
                color: AppTheme.barText
                elide: Text.ElideRight
                font.pixelSize: card.textSize * AppTheme.textScale
                Accessible.ignored: true
            }
            Label {
                id: prix
                width: parent.width
                text: card.prix
                color: AppTheme.accent
                font.bold: true
                font.pixelSize: card.textSize * AppTheme.textScale
                Accessible.ignored: true
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: tap.pressed
        color: AppTheme.pressedShade
    }

    FocusRing {}

    TapHandler {
        id: tap
        onTapped: card.chosen()
    }
}
