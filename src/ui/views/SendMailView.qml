import Velora

PendingScreen {
    heading: "CONTACTEZ L'ANNONCEUR"
}
