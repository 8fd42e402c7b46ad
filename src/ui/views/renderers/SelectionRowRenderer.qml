pragma ComponentBehavior: Bound
import QtQuick
import Velora

// A row of the favourites: the ad's thumbnail, its title and its preview markup.
ListIconItemRenderer {
    required property int index
    required property url picture
    required property string title
    required property string detailPreview
    required property string spokenName

    rowIndex: index
    label: title
    spokenText: spokenName
    message: detailPreview
}
