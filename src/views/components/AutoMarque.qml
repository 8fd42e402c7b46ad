import QtQuick

// The brand grid of the home screen.
Item {
}
