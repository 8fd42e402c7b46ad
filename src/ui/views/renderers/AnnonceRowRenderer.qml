pragma ComponentBehavior: Bound
import QtQuick
import Velora

// A row of the ads list: the ad's thumbnail, its title and its preview markup.
ListIconItemRenderer {
    required property int index
    required property string thumb
    required property string title
    required property string detailPreview
    required property string spokenName
    required property bool isLoadingRow

    rowIndex: index
    iconSource: thumb
    label: title
    spokenText: spokenName
    message: detailPreview
    loadingRow: isLoadingRow
}
