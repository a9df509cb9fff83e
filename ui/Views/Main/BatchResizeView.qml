pragma ComponentBehavior: Bound
// The batch window's view: the files (with a filter, add and remove), the output folder, the format,
// compression, quality, resize mode and thumbnails, and Start; while a batch runs, its progress and
// log (BatchProgressView) take the place of the options.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property BatchResizeViewModel batch: vm.BatchResizeViewModel as BatchResizeViewModel
    readonly property TranslationViewModel texts: vm.Translation
    signal closeRequested

    implicitWidth: 900
    implicitHeight: 560

    component Caption: Text {
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.isDark ? Theme.SecondaryTextColor : Theme.MainTextColor
    }

    Row {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        visible: root.batch && !root.batch.IsRunning

        Column {
            width: 380
            height: parent.height
            spacing: 8

            FuncTextBox {
                objectName: "FilterBox"
                width: parent.width
                height: 32
                placeholderText: root.texts.Filter
                text: root.batch ? root.batch.FilterText : ""
                onTextChanged: if (root.batch)
                    root.batch.FilterText = text
            }
            Rectangle {
                width: parent.width
                height: parent.height - 88
                color: Theme.SecondaryBackgroundColor
                border.color: Theme.MainBorderColor
                radius: 4
                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 4

                    ListView {
                        id: fileList

                        objectName: "FileList"
                        clip: true
                        model: root.batch ? (root.batch.IsFiltering ? root.batch.FilteredFiles : root.batch.SelectedFiles) : []
                        delegate: Item {
                            id: fileRow
                            required property string modelData
                            required property int index
                            width: fileList.width
                            height: 26
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 30
                                elide: Text.ElideMiddle
                                color: Theme.MainTextColor
                                text: fileRow.modelData.substring(fileRow.modelData.lastIndexOf("/") + 1)
                            }
                            IconButton {
                                anchors.right: parent.right
                                width: 26
                                height: 26
                                iconData: "CloseGeometry"
                                iconWidth: 10
                                iconHeight: 10
                                visible: !root.batch.IsFiltering
                                StyleClass.hover: StyleClass.ErrorHover
                                onClicked: root.batch.RemoveFileFromList(fileRow.index)
                            }
                        }
                    }
                }
            }
            Row {
                spacing: 8
                Button {
                    objectName: "AddFileButton"
                    StyleClass.frame: StyleClass.BorderStyle
                    StyleClass.hover: StyleClass.AltHover
                    text: root.texts.AddFiles
                    onClicked: fileDialog.open()
                }
                Button {
                    objectName: "AddFolderButton"
                    StyleClass.frame: StyleClass.BorderStyle
                    StyleClass.hover: StyleClass.AltHover
                    text: root.texts.AddFolder
                    onClicked: folderDialog.pickOutput = false, folderDialog.open()
                }
                Button {
                    objectName: "RemoveAllButton"
                    StyleClass.frame: StyleClass.BorderStyle
                    StyleClass.hover: StyleClass.ErrorHover
                    text: root.texts.RemoveAll
                    onClicked: root.batch.RemoveAll()
                }
            }
            Caption {
                text: (root.batch ? root.batch.SelectedFiles.length : 0) + " " + root.texts.Files
            }
        }

        BatchOptionsPanel {
            width: parent.width - 396
            height: parent.height
            batch: root.batch
            texts: root.texts
            onPickOutputFolder: folderDialog.pickOutput = true, folderDialog.open()
            onCancelRequested: root.closeRequested()
        }
    }

    BatchProgressView {
        anchors.fill: parent
        anchors.margins: 16
        visible: root.batch && root.batch.IsRunning
        batch: root.batch
        texts: root.texts
    }

    FileDialog {
        id: fileDialog
        fileMode: FileDialog.OpenFile
        onAccepted: root.batch.SelectAndAddFile(decodeURIComponent(selectedFile.toString().replace(/^file:\/\//, "")))
    }
    FolderDialog {
        id: folderDialog
        property bool pickOutput: false
        onAccepted: {
            const path = decodeURIComponent(selectedFolder.toString().replace(/^file:\/\//, ""));
            if (pickOutput)
                root.batch.PickOutputFolder(path);
            else
                root.batch.SelectAndAddFolder(path);
        }
    }
}
