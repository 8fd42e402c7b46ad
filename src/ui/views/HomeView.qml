import QtQuick
import Velora

// The home screen. The good-deals panel and the main menu share an inner container, one
// above the other in portrait (65 % / 35 % of its height) and side by side in landscape
// (65 % / 35 % of its width). The brand grid is a line of logos along the free edge: a row
// under the menu in portrait, a column at the right in landscape, so that the carousel
// keeps the larger share of the screen either way. In landscape the menu's buttons keep
// their portrait height. Phone and tablet states look alike. The new-ads line, when it
// shows, stands above them all. The whole home can be pulled down, to be refreshed: the
// carousel and the brand row scroll across it, and the brand column, at its top, leaves the
// pull to the home.
HomeViewBase {
    id: home
    deviceType: AppTheme.deviceType
    sizeClass: AppTheme.sizeClass
    state: layoutState

    // The thickness of the brand line: one tile.
    readonly property real brandLine: AppTheme.brandTileSize
    // The new-ads line, above everything else while it shows.
    readonly property real bannerHeight: banner.shown ? banner.implicitHeight : 0

    Flickable {
        id: pullArea
        anchors.fill: parent
        contentWidth: width
        contentHeight: height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        // Dragged up past its end, the home never draws over the title bar.
        clip: true
        readonly property real pulled: Math.max(0, originY - contentY)
        onDragEnded: home.pulledDown(pulled)

        NewAdsBanner {
            id: banner
            objectName: "newAdsBanner"
            x: 0
            y: 0
            width: home.width
            height: home.bannerHeight
        }

        Item {
            id: innerContainer

            BonneAffaire {
                id: headList
                objectName: "headList"
            }

            MainMenu {
                id: midleContent
                objectName: "midleContent"
            }
        }

        AutoMarque {
            id: carousel
            objectName: "carousel"
        }
    }

    PullHint {
        anchors.horizontalCenter: parent.horizontalCenter
        pulled: pullArea.pulled
    }

    states: [
        State {
            name: "portraitPhone"
            PropertyChanges {
                innerContainer.x: 0
                innerContainer.y: home.bannerHeight
                innerContainer.width: home.width
                innerContainer.height: home.height - home.brandLine - home.bannerHeight
                headList.x: 0
                headList.y: 0
                headList.width: innerContainer.width
                headList.height: innerContainer.height * 0.65
                midleContent.x: 0
                midleContent.y: headList.height
                midleContent.width: innerContainer.width
                midleContent.height: innerContainer.height * 0.35
                carousel.vertical: false
                carousel.x: 0
                carousel.y: innerContainer.y + innerContainer.height
                carousel.width: home.width
                carousel.height: home.brandLine
            }
        },
        State {
            name: "landscapePhone"
            PropertyChanges {
                innerContainer.x: 0
                innerContainer.y: home.bannerHeight
                innerContainer.width: home.width - home.brandLine
                innerContainer.height: home.height - home.bannerHeight
                headList.x: 0
                headList.y: 0
                headList.width: innerContainer.width * 0.65
                headList.height: innerContainer.height
                midleContent.x: headList.width
                midleContent.y: 0
                midleContent.width: innerContainer.width * 0.35
                midleContent.height: innerContainer.height
                midleContent.buttonHeight: AppTheme.menuButtonHeight(home.width, home.height,
                                                                     midleContent.margin)
                carousel.vertical: true
                carousel.x: innerContainer.width
                carousel.y: home.bannerHeight
                carousel.width: home.brandLine
                carousel.height: home.height - home.bannerHeight
            }
        },
        State {
            name: "portraitTablet"
            extend: "portraitPhone"
        },
        State {
            name: "landscapeTablet"
            extend: "landscapePhone"
        }
    ]
}
