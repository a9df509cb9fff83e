pragma ComponentBehavior: Bound
// The program's save dialog, inside its window: the folder shown with its path and a button to its
// parent, its folders (a click enters one) and files (a click takes the name, a double click saves
// under it), the name box with the suggested name (the part before the extension selected), the
// formats, Cancel and Save. Enter saves, Escape cancels; every rule is the controller's. Opaque: what
// lies behind never shows through. `filling`: it fills a window of its own (a tool window's).
import QtQuick
import QtQuick.Controls
import Qt.labs.folderlistmodel
import Mervane.Ui

Popup {
    id: dialog

    required property SaveDialogController controller
    // Where it shows: over the main view, or in a tool window's dialog window.
    property bool shownHere: true
    property bool filling: false
    // Its size over a window that has the room.
    readonly property size fullSize: Qt.size(600, 470)

    objectName: "SaveFileDialog"
    parent: Overlay.overlay
    width: filling ? parent.width : Math.min(fullSize.width, (parent ? parent.width : fullSize.width) - 16)
    height: filling ? parent.height : Math.min(fullSize.height, (parent ? parent.height : fullSize.height) - 16)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    visible: shownHere && controller.IsDialogOpen
    onOpened: {
        nameBox.text = controller.SuggestedName;
        nameBox.forceActiveFocus();
        nameBox.select(0, controller.BaseNameLength);
    }
    // Back from a question or a message: the name box has the keys again.
    readonly property bool browsing: controller.Mode === SaveDialogController.Browsing
    onBrowsingChanged: if (browsing && opened)
        nameBox.forceActiveFocus()

    Overlay.modal: Rectangle {
        color: "#A8000000"
    }
    background: Rectangle {
        color: Theme.DialogBackgroundColor
        border.color: Theme.MainBorderColor
        border.width: 1
        radius: dialog.filling ? 0 : 8
    }

    contentItem: FocusScope {
        id: body

        Keys.onEscapePressed: dialog.controller.cancel()

        Label {
            id: titleText

            objectName: "SaveDialogTitle"
            width: parent.width
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.MainTextColor
            text: dialog.controller.Title
        }
        Row {
            id: pathRow

            anchors.top: titleText.bottom
            anchors.topMargin: 12
            width: parent.width
            height: 32
            spacing: 8

            IconButton {
                objectName: "SaveDialogUpButton"
                width: 32
                height: 32
                iconData: "FilledArrowUpGeometry"
                iconWidth: 12
                iconHeight: 12
                isRepeatEnabled: false
                enabled: dialog.controller.CanGoUp
                StyleClass.hover: StyleClass.AltHover
                ToolTip.text: dialog.controller.UpText
                ToolTip.visible: hovered
                onClicked: dialog.controller.goUp()
            }
            Rectangle {
                width: parent.width - 40
                height: 32
                radius: 4
                color: "transparent"
                border.color: Theme.MainBorderColor
                border.width: 1

                Label {
                    objectName: "SaveDialogPath"
                    anchors.fill: parent
                    leftPadding: 8
                    rightPadding: 8
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideMiddle
                    color: Theme.MainTextColor
                    text: dialog.controller.Folder
                }
            }
        }
        Rectangle {
            id: listFrame

            anchors.top: pathRow.bottom
            anchors.topMargin: 8
            anchors.bottom: nameRow.top
            anchors.bottomMargin: 10
            width: parent.width
            color: "transparent"
            border.color: Theme.MainBorderColor
            border.width: 1
            radius: 4

            ListView {
                id: list

                objectName: "SaveDialogList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Only while the rows do not fit.
                ScrollBar.vertical: ScrollBar {
                    visible: list.contentHeight > list.height
                }
                model: FolderListModel {
                    folder: dialog.controller.FolderUrl
                    nameFilters: dialog.controller.FilterPatterns
                    showDirsFirst: true
                    showDotAndDotDot: false
                    showHidden: false
                    caseSensitive: false
                }
                delegate: ItemDelegate {
                    id: row

                    required property string fileName
                    required property string filePath
                    required property bool fileIsDir

                    width: ListView.view.width
                    height: 28
                    focusPolicy: Qt.NoFocus
                    // Its name for assistive tools (the row draws it itself).
                    text: row.fileName
                    contentItem: Row {
                        spacing: 8
                        leftPadding: 8
                        PathIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 12
                            iconData: "FolderGeometry"
                            foreground: Theme.MainTextColor
                            opacity: row.fileIsDir ? 1 : 0
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.MainTextColor
                            textFormat: Text.PlainText
                            text: row.fileName
                        }
                    }
                    onClicked: {
                        if (row.fileIsDir) {
                            dialog.controller.enterFolder(row.filePath);
                        } else {
                            nameBox.text = row.fileName;
                            nameBox.forceActiveFocus();
                            nameBox.select(0, dialog.controller.baseLengthOf(row.fileName));
                        }
                    }
                    onDoubleClicked: if (!row.fileIsDir)
                        dialog.controller.accept(row.fileName)
                }
            }
        }
        Row {
            id: nameRow

            anchors.bottom: formatRow.top
            anchors.bottomMargin: 8
            width: parent.width
            height: 32
            spacing: 8

            Label {
                id: nameLabel

                width: 110
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: Theme.MainTextColor
                text: dialog.controller.FileNameText
            }
            TextField {
                id: nameBox

                objectName: "SaveDialogNameBox"
                label: nameLabel
                width: parent.width - 118
                height: parent.height
                focus: true
                backgroundColor: Theme.SecondaryBackgroundColor
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                radius: 4
                onAccepted: dialog.controller.accept(text)
            }
        }
        Row {
            id: formatRow

            anchors.bottom: buttons.top
            anchors.bottomMargin: 14
            width: parent.width
            height: 32
            spacing: 8

            Label {
                id: formatLabel

                width: 110
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: Theme.MainTextColor
                text: dialog.controller.FormatText
            }
            ComboBox {
                objectName: "SaveDialogFormats"
                label: formatLabel
                width: parent.width - 118
                height: parent.height
                focusPolicy: Qt.NoFocus
                model: dialog.controller.NameFilters
                currentIndex: dialog.controller.FilterIndex
                onActivated: index => {
                    dialog.controller.selectFilter(index);
                    nameBox.text = dialog.controller.nameForFilter(nameBox.text);
                }
            }
        }
        Row {
            id: buttons

            anchors.bottom: parent.bottom
            anchors.right: parent.right
            spacing: 10

            Button {
                objectName: "SaveDialogCancelButton"
                width: 120
                focusPolicy: Qt.NoFocus
                StyleClass.frame: StyleClass.MainBtn
                // Framed: its fill is the dialog's own colour in the light look.
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                StyleClass.hover: StyleClass.AltHover
                text: dialog.controller.CancelText
                onClicked: dialog.controller.cancel()
            }
            Button {
                objectName: "SaveDialogSaveButton"
                width: 120
                focusPolicy: Qt.NoFocus
                StyleClass.frame: StyleClass.MainBtn
                StyleClass.hover: StyleClass.AccentHover
                backgroundColor: Theme.AccentColor
                enabled: nameBox.text.trim().length > 0
                text: dialog.controller.SaveText
                onClicked: dialog.controller.accept(nameBox.text)
            }
        }
    }
}
