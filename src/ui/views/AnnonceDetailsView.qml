import Velora

PendingScreen {
    heading: "DÉTAILS DE L'ANNONCE"
}
