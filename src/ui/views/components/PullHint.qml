import QtQuick
import QtQuick.Controls
import Velora

// What a pull does, centred in the gap that the content pulled down leaves above it.
Label {
    // How far the content is pulled.
    required property real pulled

    objectName: "pullHint"
    y: Math.max(0, pulled - height) / 2
    visible: pulled > 0
    text: AppTheme.pullRefreshes(pulled) ? "Relâchez pour actualiser" : "Tirez pour actualiser"
    font.pixelSize: AppTheme.globalTextSize * AppTheme.textScale
    color: AppTheme.secondaryText
}
