import Velora

// The telephone action's button.
LabelButtonBase {
    glyph: "\u260E"
    textSize: AppTheme.buttonTelTextSize
    baseColor: AppTheme.telButton
}
