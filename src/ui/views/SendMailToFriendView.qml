import Velora

PendingScreen {
    heading: "ENVOYER À UN AMI"
}
