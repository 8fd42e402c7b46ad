import Velora

PendingScreen {

}
