import QtQuick
import QtQuick.Controls
import Velora

// What a pull does, centred in the gap that the content pulled down leaves above it.
Label {
    // How far the content is pulled, and how far it is to be pulled to be refreshed.
    required property real pulled
    required property int distance

    objectName: "pullHint"
    y: Math.max(0, pulled - height) / 2
    visible: pulled > 0
    text: pulled >= distance ? "Relâchez pour actualiser" : "Tirez pour actualiser"
    font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
    color: AppTheme.secondaryText
}
