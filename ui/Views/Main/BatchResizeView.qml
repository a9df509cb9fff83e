pragma ComponentBehavior: Bound
// The batch window's view. Idle: a strip of three tabs (the files with their filter and the output
// folder, the resize settings, the thumbnails) over the chosen page, and Cancel and Start at the
// bottom. While a batch runs, its log, progress and buttons (BatchProgressView) take the place of all
// of it.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property BatchResizeViewModel batch: vm.BatchResizeViewModel
    readonly property TranslationViewModel texts: vm.Translation
    signal closeRequested

    implicitWidth: 720
    implicitHeight: 640

    // The light theme (without glass) sets the view on the menu background.
    Rectangle {
        anchors.fill: parent
        color: Theme.PageBackgroundColor
    }

    BatchProgressView {
        objectName: "ProcessingPanel"
        anchors.fill: parent
        anchors.topMargin: 15
        anchors.bottomMargin: 30
        visible: root.batch !== null && root.batch.IsRunning
        batch: root.batch
        texts: root.texts
        locateOnDisk: root.vm.Tools.LocateOnDiskCommand
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 15
        anchors.bottomMargin: 30
        spacing: 0
        visible: root.batch !== null && !root.batch.IsRunning

        TabBar {
            id: tabs

            objectName: "MainTabControl"
            Layout.alignment: Qt.AlignHCenter
            spacing: 4
            background: null

            component PageTab: TabButton {
                id: tab

                required property string iconKey

                width: 112
                StyleClass.alt: true
                contentItem: Column {
                    spacing: 5
                    VectorIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 18
                        height: 18
                        icon: tab.iconKey
                        color: Theme.MainTextColor
                        secondaryColor: Theme.SecondaryTextColor
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.text
                        font: tab.font
                        color: tab.foreground
                    }
                }
            }

            PageTab {
                objectName: "SelectFilesTabItem"
                text: root.texts.SelectFiles
                iconKey: "FolderGeometry"
            }
            PageTab {
                objectName: "ResizeSettingsTabItem"
                text: root.texts.ResizeSettings
                iconKey: "UpscaleImage"
            }
            PageTab {
                objectName: "ThumbnailTabItem"
                text: root.texts.Thumbnail
                iconKey: "BatchResizeImage"
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 15
            currentIndex: tabs.currentIndex

            BatchFilesPage {
                batch: root.batch
                texts: root.texts
                // The program's open dialog, in the shown picture's folder (the output folder where one
                // is set, for the output folder).
                onAddFile: FilePicker.openFor(root, OpenDialogController.OneFile, "OpenFileDialog",
                                              FilePicker.startFolderOf(root.vm),
                                              paths => root.batch.SelectAndAddFile(paths[0]))
                onAddFolder: FilePicker.openFor(root, OpenDialogController.OneFolder, "AddFolder",
                                                FilePicker.startFolderOf(root.vm),
                                                paths => root.batch.SelectAndAddFolder(paths[0]))
                onPickOutputFolder: FilePicker.openFor(root, OpenDialogController.OneFolder, "OutputFolder",
                                                       root.batch.OutputFolder.trim() !== ""
                                                       ? root.batch.OutputFolder : FilePicker.startFolderOf(root.vm),
                                                       paths => root.batch.PickOutputFolder(paths[0]))
            }
            AutoScrollViewer {
                id: settingsScroller
                objectName: "ResizeSettingsContainer"
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                contentHeight: options.implicitHeight
                BatchOptionsPanel {
                    id: options
                    width: settingsScroller.flickable.width
                    batch: root.batch
                    texts: root.texts
                }
            }
            AutoScrollViewer {
                id: thumbnailScroller
                objectName: "ThumbnailTabContainer"
                Layout.bottomMargin: 20
                contentHeight: thumbnails.implicitHeight
                BatchThumbnailsPage {
                    id: thumbnails
                    width: thumbnailScroller.flickable.width
                    batch: root.batch
                    texts: root.texts
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.leftMargin: 10
            Layout.rightMargin: 10

            Button {
                objectName: "CancelButton"
                anchors.left: parent.left
                width: 120
                height: parent.height
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AltHover
                text: root.texts.Cancel
                onClicked: root.closeRequested()
            }
            Button {
                objectName: "StartButton"
                anchors.right: parent.right
                width: 120
                height: parent.height
                StyleClass.frame: StyleClass.BorderStyleMainBtn
                StyleClass.hover: StyleClass.AccentHover
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                text: root.texts.Start
                // Nothing to start without files or an output folder.
                enabled: root.batch !== null && root.batch.OutputFolder.trim() !== ""
                         && root.batch.SelectedFiles.length > 0
                onClicked: root.batch.Start()
            }
        }
    }

}
