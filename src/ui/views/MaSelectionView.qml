import Velora

PendingScreen {
    heading: "MA SÉLECTION"
}
