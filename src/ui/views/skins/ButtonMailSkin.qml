import Velora

// The mail action's button.
LabelButtonBase {
    glyph: "\ue158" // mail
    textSize: AppTheme.buttonMailTextSize
    baseColor: AppTheme.mailButton
}
