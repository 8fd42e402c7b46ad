import Velora

// The mail action's button.
LabelButtonBase {
    glyph: "\u2709"
    textSize: AppTheme.buttonMailTextSize
    baseColor: AppTheme.mailButton
}
