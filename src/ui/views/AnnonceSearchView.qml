import Velora

PendingScreen {
    heading: "RECHERCHER"
}
