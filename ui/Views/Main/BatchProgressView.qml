pragma ComponentBehavior: Bound
// The running batch: the log, the progress bar with its percentage, and under it Cancel (while it
// runs) or Back and Show in folder (when it has ended). Back returns to the batch's pages for the
// next run and says so; the window's own close button closes the window.
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property BatchResizeViewModel batch
    required property TranslationViewModel texts
    // Shows a path in the file manager, its folder opened with it selected.
    required property Command locateOnDisk
    readonly property bool ended: batch && (batch.IsFinished || (batch.ProgressMaximum > 0 && batch.Progress >= batch.ProgressMaximum))

    component BarButton: Button {
        width: 140
        height: 32
        StyleClass.frame: StyleClass.BorderStyleMainBtn
        StyleClass.hover: StyleClass.AltHover
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 110
        // The list panel of the page, as the file list's: its texts (the failures' quieter lines too)
        // read in every look.
        color: Theme.ListBackgroundColor
        border.color: Theme.MainBorderColor
        radius: 6
        ListView {
            id: log
            objectName: "BatchLog"
            anchors.fill: parent
            anchors.leftMargin: 15
            anchors.topMargin: 10
            anchors.rightMargin: 10
            anchors.bottomMargin: 10
            clip: true
            model: root.batch ? root.batch.ProcessedFiles : []
            ScrollBar.vertical: ScrollBar {}
            onCountChanged: positionViewAtEnd()
            delegate: Text {
                required property string modelData
                width: log.width
                wrapMode: Text.Wrap
                color: modelData.endsWith("--") ? Theme.PageTextFadedColor : Theme.MainTextColor
                text: modelData
            }
        }
    }
    ProgressBar {
        objectName: "BatchProgressBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 20
        height: 32
        radius: 6
        font.bold: true
        showProgressText: true
        from: 0
        to: root.batch ? Math.max(root.batch.ProgressMaximum, 0) : 0
        value: root.batch ? root.batch.Progress : 0
        indeterminate: root.batch !== null && root.batch.IsIndeterminate
    }
    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        spacing: 12
        BarButton {
            objectName: "BatchCancelButton"
            visible: !root.ended
            text: root.texts.Cancel
            onClicked: root.batch.Cancel()
        }
        BarButton {
            objectName: "CloseProgressButton"
            visible: root.ended
            text: root.texts.GoBack
            onClicked: root.batch.CloseProgress()
        }
        BarButton {
            objectName: "ShowInFolderButton"
            visible: root.ended
            text: root.texts.ShowInFolder
            // The output folder selected in its parent, as every "Show in folder" does.
            onClicked: root.locateOnDisk.execute(root.batch.OutputFolder)
        }
    }
}
