import Velora

// The telephone action's button.
LabelButtonBase {
    glyph: "\ue0cd" // phone
    textSize: AppTheme.buttonTelTextSize
    baseColor: AppTheme.telButton
}
