import QtQuick
import Velora

// The keyboard focus mark: a ring in the palette's focus colour just inside the edge of the
// item it is declared in, while that item has the focus and the keyboard is in use.
Rectangle {
    objectName: "focusRing"
    anchors.fill: parent
    z: 100
    color: "transparent"
    radius: AppTheme.focusRingWidth
    border.width: AppTheme.focusRingWidth
    border.color: AppTheme.focusRing
    visible: parent.activeFocus && KeyboardNavigation.focusVisible
    Accessible.ignored: true
}
