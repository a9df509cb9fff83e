pragma ComponentBehavior: Bound
// The program's open dialog, inside its window: the folder shown in the path bar (type a folder or
// a file there and Enter goes to it; Ctrl+L takes the keys there) with a button to its parent, its
// folders and files (a click selects, Ctrl+click and Shift+click select several files where several
// may be chosen, a double click enters a folder or opens a file; files show their size and date),
// the formats, Cancel and Open. Enter opens, Escape cancels; every rule is the controller's.
// Opaque; `filling`: it fills a window of its own (a tool window's).
import QtQuick
import QtQuick.Controls
import Qt.labs.folderlistmodel
import Mervane.Ui

Popup {
    id: dialog

    required property OpenDialogController controller
    // Where it shows: over the main view, or in a tool window's dialog window.
    property bool shownHere: true
    property bool filling: false
    readonly property size fullSize: Qt.size(640, 480)
    readonly property bool forFolders: controller.Kind === OpenDialogController.OneFolder

    // Open with the paths of the selected rows.
    function openSelected(): void {
        const paths = [];
        for (const row of dialog.controller.SelectedRows)
            paths.push(folderModel.get(row, "filePath"));
        dialog.controller.accept(paths);
    }

    objectName: "OpenFileDialog"
    parent: Overlay.overlay
    width: filling ? parent.width : Math.min(fullSize.width, (parent ? parent.width : fullSize.width) - 16)
    height: filling ? parent.height : Math.min(fullSize.height, (parent ? parent.height : fullSize.height) - 16)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    visible: shownHere && controller.IsOpen
    onOpened: list.forceActiveFocus()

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
        Keys.onPressed: event => {
            if (event.key === Qt.Key_L && (event.modifiers & Qt.ControlModifier)) {
                event.accepted = true;
                pathBox.forceActiveFocus();
                pathBox.selectAll();
            }
        }

        Label {
            id: titleText

            objectName: "OpenDialogTitle"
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
                objectName: "OpenDialogUpButton"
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
            TextField {
                id: pathBox

                objectName: "OpenDialogPath"
                width: parent.width - 40
                height: 32
                backgroundColor: Theme.SecondaryBackgroundColor
                borderColor: Theme.MainBorderColor
                borderWidth: 1
                radius: 4
                color: Theme.MainTextColor
                // The folder shown, again after whatever was typed once another is entered.
                readonly property string shownFolder: dialog.controller.Folder
                text: shownFolder
                Accessible.name: dialog.controller.FolderText
                onShownFolderChanged: text = shownFolder
                onAccepted: dialog.controller.acceptTyped(text)
            }
        }
        Rectangle {
            id: listFrame

            anchors.top: pathRow.bottom
            anchors.topMargin: 8
            anchors.bottom: filterRow.visible ? filterRow.top : buttons.top
            anchors.bottomMargin: 10
            width: parent.width
            color: "transparent"
            border.color: Theme.MainBorderColor
            border.width: 1
            radius: 4

            ListView {
                id: list

                objectName: "OpenDialogList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                focus: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    id: listBar

                    // Only while the rows do not fit.
                    visible: list.contentHeight > list.height
                }
                keyNavigationEnabled: false
                highlightMoveDuration: 0
                // The arrow keys move the selection (Shift+arrow widens it where several may be chosen).
                function step(by: int, modifiers: int) {
                    if (count === 0)
                        return;
                    currentIndex = Math.max(0, Math.min(count - 1, currentIndex + by));
                    positionViewAtIndex(currentIndex, ListView.Contain);
                    dialog.controller.clickRow(currentIndex, false, (modifiers & Qt.ShiftModifier) !== 0);
                }
                Keys.onUpPressed: event => step(-1, event.modifiers)
                Keys.onDownPressed: event => step(1, event.modifiers)
                Keys.onReturnPressed: dialog.openSelected()
                Keys.onEnterPressed: dialog.openSelected()
                model: FolderListModel {
                    id: folderModel

                    folder: dialog.controller.FolderUrl
                    nameFilters: dialog.controller.FilterPatterns
                    showFiles: !dialog.forFolders
                    showDirsFirst: true
                    showDotAndDotDot: false
                    showHidden: false
                    caseSensitive: false
                }
                delegate: ItemDelegate {
                    id: row

                    required property int index
                    required property string fileName
                    required property string filePath
                    required property bool fileIsDir
                    required property double fileSize
                    required property date fileModified

                    // Beside the scroll bar, not under it.
                    width: ListView.view.width - (listBar.visible ? listBar.width : 0)
                    height: 28
                    focusPolicy: Qt.NoFocus
                    highlighted: dialog.controller.RowSelected[index] === true
                    // Its own content draws the name; assistive tools read it from here.
                    Accessible.name: fileName
                    contentItem: Item {
                        PathIcon {
                            id: icon

                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 12
                            iconData: "FolderGeometry"
                            foreground: Theme.MainTextColor
                            opacity: row.fileIsDir ? 1 : 0
                        }
                        Label {
                            anchors.left: icon.right
                            anchors.leftMargin: 8
                            anchors.right: row.fileIsDir ? parent.right : details.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideMiddle
                            color: Theme.MainTextColor
                            textFormat: Text.PlainText
                            text: row.fileName
                        }
                        // Files only: a folder has no size of its own to show.
                        Label {
                            id: details

                            objectName: "OpenDialogFileDetails"
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !row.fileIsDir
                            color: Theme.MainTextColor
                            opacity: 0.72
                            textFormat: Text.PlainText
                            text: row.fileIsDir ? "" : dialog.controller.detailsOf(row.fileSize, row.fileModified)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: mouse => {
                            list.currentIndex = row.index;
                            dialog.controller.clickRow(row.index, (mouse.modifiers & Qt.ControlModifier) !== 0,
                                                       (mouse.modifiers & Qt.ShiftModifier) !== 0);
                            list.forceActiveFocus();
                        }
                        onDoubleClicked: {
                            if (row.fileIsDir)
                                dialog.controller.enterFolder(row.filePath);
                            else
                                dialog.controller.accept([row.filePath]);
                        }
                    }
                }
            }
        }
        Row {
            id: filterRow

            anchors.bottom: buttons.top
            anchors.bottomMargin: 14
            width: parent.width
            height: 32
            spacing: 8
            visible: !dialog.forFolders

            Label {
                id: filterLabel

                width: 110
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: Theme.MainTextColor
                text: dialog.controller.FilterText
            }
            ComboBox {
                objectName: "OpenDialogFormats"
                label: filterLabel
                width: parent.width - 118
                height: parent.height
                focusPolicy: Qt.NoFocus
                model: dialog.controller.NameFilters
                currentIndex: dialog.controller.FilterIndex
                onActivated: index => dialog.controller.selectFilter(index)
            }
        }
        Row {
            id: buttons

            anchors.bottom: parent.bottom
            anchors.right: parent.right
            spacing: 10

            Button {
                objectName: "OpenDialogCancelButton"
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
                objectName: "OpenDialogOpenButton"
                width: 120
                focusPolicy: Qt.NoFocus
                StyleClass.frame: StyleClass.MainBtn
                StyleClass.hover: StyleClass.AccentHover
                backgroundColor: Theme.AccentColor
                foreground: Theme.AccentTextColor
                enabled: dialog.forFolders || dialog.controller.SelectedRows.length > 0
                text: dialog.controller.OpenText
                onClicked: dialog.openSelected()
            }
        }
    }
}
