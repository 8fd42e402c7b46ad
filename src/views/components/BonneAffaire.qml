import QtQuick

// The good-deals panel of the home screen.
Item {
}
