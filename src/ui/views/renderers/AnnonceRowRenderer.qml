pragma ComponentBehavior: Bound
import QtQuick
import Velora

// A row of the ads list: the ad's thumbnail, its title and its preview markup.
ListIconItemRenderer {
    required property int index
    required property string thumb
    required property string title
    required property string detailPreview
    required property bool isLoadingRow

    rowIndex: index
    iconSource: thumb
    label: title
    message: detailPreview
    loadingRow: isLoadingRow
}
