pragma ComponentBehavior: Bound
// The batch window's first page: Add files and Add folder, the list's header (filter, file count or
// clear, Remove all), the list of files (or those the filter keeps), and the output folder.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mervane.Ui

ColumnLayout {
    id: root

    required property BatchResizeViewModel batch
    required property TranslationViewModel texts
    // The list and its header lie on the list colour; the add buttons take the page buttons' frame
    // and hover (the glass theme drops their frames).
    readonly property color listColour: Theme.ListBackgroundColor
    readonly property int addHover: Theme.PageButtonHoverClass
    signal addFile
    signal addFolder
    signal pickOutputFolder

    spacing: 0

    Row {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 15
        spacing: 10

        TextIconButton {
            objectName: "AddFileButton"
            height: 34
            StyleClass.frame: StyleClass.ButtonBorder
            StyleClass.hover: root.addHover
            backgroundColor: Theme.SoftenColor
            borderColor: Theme.PageButtonBorderColor
            iconImage: "AddFileImage"
            iconWidth: 16
            iconHeight: 16
            iconMargin.left: 5
            iconMargin.right: 10
            rightPadding: 12
            text: root.texts.AddFiles
            onClicked: root.addFile()
        }
        TextIconButton {
            objectName: "AddFolderButton"
            height: 34
            StyleClass.frame: StyleClass.ButtonBorder
            StyleClass.hover: root.addHover
            backgroundColor: Theme.SoftenColor
            borderColor: Theme.PageButtonBorderColor
            iconImage: "AddFolderImage"
            iconWidth: 16
            iconHeight: 16
            iconMargin.left: 5
            iconMargin.right: 10
            rightPadding: 12
            text: root.texts.AddFolder
            onClicked: root.addFolder()
        }
    }

    // The header row: filter with its search sign, the count or the clear button, and Remove all.
    Rectangle {
        objectName: "FileLogHeaderBorder"
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.preferredHeight: 34
        color: root.listColour
        border.color: Theme.MainBorderColor
        radius: 4

        Button {
            id: removeAll
            objectName: "UnSelectAllButton"
            anchors.right: parent.right
            height: parent.height
            leftPadding: 10
            rightPadding: 10
            StyleClass.hover: StyleClass.ErrorHover
            StyleClass.focusBorder: true
            text: root.texts.RemoveAll
            onClicked: root.batch.RemoveAll()
        }
        VectorIcon {
            kind: VectorIcon.DrawnIcon
            x: 15
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            icon: "SearchImage"
            color: Theme.MainTextColor
        }
        FuncTextBox {
            objectName: "FilterBox"
            anchors.left: parent.left
            anchors.right: removeAll.left
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 50
            placeholderText: root.texts.Filter
            text: root.batch ? root.batch.FilterText : ""
            onTextChanged: if (root.batch)
                root.batch.FilterText = text
        }
        Row {
            anchors.right: removeAll.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: !clear.visible
            Text {
                objectName: "FileCount"
                color: Theme.PageTextFadedColor
                text: FileCountText.text(root.batch ? root.batch.SelectedFiles.length : 0, root.texts.Files)
            }
        }
        IconButton {
            id: clear
            objectName: "ClearButton"
            Accessible.name: root.texts.Clear
            anchors.right: removeAll.left
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 10
            rightPadding: 10
            StyleClass.hover: StyleClass.AltHover
            iconData: "CloseGeometry"
            iconWidth: 12
            iconHeight: 12
            foreground: Theme.PageTextFadedColor
            visible: root.batch !== null && root.batch.FilterText !== ""
            onClicked: root.batch.ClearFilter()
        }
    }

    // The files; the output-folder row sits over the list's bottom margin.
    Rectangle {
        objectName: "FilePanelLogBorder"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        color: root.listColour
        border.color: Theme.MainBorderColor
        radius: 4

        ListView {
            id: fileList

            objectName: "FileList"
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            model: root.batch ? (root.batch.IsFiltering ? root.batch.FilteredFiles : root.batch.SelectedFiles) : []
            ScrollBar.vertical: ScrollBar {
                id: fileBar
            }
            delegate: Item {
                id: fileRow
                required property string modelData
                required property int index
                readonly property string fileName: modelData.substring(modelData.lastIndexOf("/") + 1)
                // Clear of the scroll bar, so that the remove buttons stay reachable.
                width: fileList.width - (fileBar.visible ? fileBar.width : 0)
                height: 26
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    width: parent.width - 46
                    elide: Text.ElideMiddle
                    color: Theme.MainTextColor
                    text: fileRow.fileName
                }
                IconButton {
                    anchors.right: parent.right
                    width: 26
                    height: 26
                    iconData: "CloseGeometry"
                    iconWidth: 10
                    iconHeight: 10
                    // Removing goes by the index in the whole list.
                    visible: !root.batch.IsFiltering
                    StyleClass.hover: StyleClass.ErrorHover
                    // Which file it removes ("Remove photo.jpg"): the rows' buttons are told apart.
                    Accessible.name: root.texts.Remove + " " + fileRow.fileName
                    onClicked: root.batch.RemoveFileFromList(fileRow.index)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        spacing: 0

        Text {
            id: outputFolderLabel

            Layout.leftMargin: 15
            Layout.rightMargin: 5
            color: Theme.MainTextColor
            text: root.texts.OutputFolder
        }
        FuncTextBox {
            objectName: "OutputFolderTextBox"
            label: outputFolderLabel
            Layout.fillWidth: true
            Layout.minimumWidth: 252
            text: root.batch ? root.batch.OutputFolder : ""
            onTextChanged: if (root.batch)
                root.batch.OutputFolder = text
        }
        IconButton {
            objectName: "OutputFolderButton"
            // It chooses the output folder.
            Accessible.name: root.texts.OutputFolder
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            Layout.leftMargin: 5
            Layout.rightMargin: 10
            StyleClass.hover: StyleClass.AltHover
            iconData: "AltFolderGeometry"
            iconWidth: 20
            iconHeight: 20
            isRepeatEnabled: false
            onClicked: root.pickOutputFolder()
        }
    }
}
