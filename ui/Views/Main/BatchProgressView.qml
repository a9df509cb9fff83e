pragma ComponentBehavior: Bound
// The running batch: its progress bar, the log, and Cancel (while it runs) or Close and Show in folder
// (when it has ended).
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Column {
    id: root

    required property BatchResizeViewModel batch
    required property TranslationViewModel texts
    readonly property bool ended: batch && (batch.IsFinished || (batch.ProgressMaximum > 0 && batch.Progress >= batch.ProgressMaximum))

    spacing: 10

    Rectangle {
        objectName: "BatchProgressBar"
        width: parent.width
        height: 10
        radius: 5
        color: Theme.SecondaryBackgroundColor
        Rectangle {
            height: parent.height
            radius: 5
            color: Theme.AccentColor
            width: root.batch && root.batch.ProgressMaximum > 0
                   ? parent.width * Math.min(1, root.batch.Progress / root.batch.ProgressMaximum)
                   : (root.batch && root.batch.IsIndeterminate ? parent.width * 0.1 : 0)
        }
    }
    Text {
        objectName: "ProgressText"
        color: Theme.isDark ? Theme.SecondaryTextColor : Theme.MainTextColor
        text: root.batch ? (root.batch.Progress + " / " + root.batch.ProgressMaximum
                            + (root.batch.FailedCount > 0 ? "  (" + root.batch.FailedCount + " --)" : "")) : ""
    }
    Rectangle {
        width: parent.width
        height: parent.height - 120
        color: Theme.SecondaryBackgroundColor
        border.color: Theme.MainBorderColor
        radius: 4
        ScrollView {
            anchors.fill: parent
            anchors.margins: 6

            ListView {
                id: log
                objectName: "BatchLog"
                clip: true
                model: root.batch ? root.batch.ProcessedFiles : []
                onCountChanged: positionViewAtEnd()
                delegate: Text {
                    required property string modelData
                    width: log.width
                    wrapMode: Text.Wrap
                    color: modelData.endsWith("--") && Theme.isDark ? Theme.SecondaryTextColor : Theme.MainTextColor
                    text: modelData
                }
            }
        }
    }
    Row {
        spacing: 12
        Button {
            objectName: "BatchCancelButton"
            width: 120
            visible: !root.ended
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.ErrorHover
            text: root.texts.Cancel
            onClicked: root.batch.Cancel()
        }
        Button {
            objectName: "CloseProgressButton"
            width: 120
            visible: root.ended
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AltHover
            text: root.texts.Close
            onClicked: root.batch.CloseProgress()
        }
        Button {
            objectName: "ShowInFolderButton"
            width: 140
            visible: root.ended
            StyleClass.frame: StyleClass.BorderStyle
            StyleClass.hover: StyleClass.AltHover
            text: root.texts.ShowInFolder
            onClicked: Qt.openUrlExternally("file://" + root.batch.OutputFolder)
        }
    }
}
