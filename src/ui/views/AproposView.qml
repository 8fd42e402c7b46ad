import Velora

PendingScreen {
    heading: "À PROPOS"
}
