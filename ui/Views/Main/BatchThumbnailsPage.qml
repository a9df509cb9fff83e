pragma ComponentBehavior: Bound
// The batch window's thumbnail page: how many thumbnails, then a row pair for each of them.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property BatchResizeViewModel batch
    required property TranslationViewModel texts

    leftPadding: 15
    rightPadding: 15
    topPadding: 15
    bottomPadding: 5

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 10
        bottomPadding: 10
        spacing: 11
        Text {
            id: thumbnailsLabel
            objectName: "GenerateThumbnailsTextBlock"
            width: 130
            leftPadding: 5
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.MainTextColor
            text: root.texts.GenerateThumbnails
        }
        ComboBox {
            objectName: "ThumbnailsComboBox"
            label: thumbnailsLabel
            width: 240
            height: 30
            model: root.batch ? root.batch.ThumbnailAmounts : []
            currentIndex: root.batch ? root.batch.ThumbnailCount : 0
            onActivated: index => root.batch.ThumbnailCount = index
        }
    }
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: 7
            delegate: BatchThumbRow {
                batch: root.batch
                texts: root.texts
                count: root.batch ? root.batch.ThumbnailCount : 0
            }
        }
    }
}
