// The title in the middle of the title bar. A right press (or the rename command) turns it into a
// box holding the file's name with the name before the extension selected; Enter renames the file
// that was shown when editing began, Escape gives up.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Basic
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property bool open: vm.MainWindow.IsEditableTitlebarOpen
    // The file shown when editing began: the one that is renamed, whatever is shown by then.
    property string editedPath: ""

    function selectFileName() {
        const path = RenameBox.pathOf(vm);
        if (path.length === 0)
            return;
        editedPath = path;
        box.text = RenameBox.fileNameOf(path);
        vm.MainWindow.IsEditableTitlebarOpen = true;
        box.forceActiveFocus();
        box.select(0, RenameBox.stemLength(box.text));
    }
    function closeTitlebar() {
        box.deselect();
        vm.MainWindow.IsEditableTitlebarOpen = false;
    }

    Text {
        anchors.fill: parent
        visible: !root.open
        text: root.vm.Orvixer.Title
        color: Theme.MainTextColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.open
        acceptedButtons: Qt.RightButton
        onPressed: root.selectFileName()
    }
    Basic.TextField {
        id: box

        anchors.fill: parent
        visible: root.open
        horizontalAlignment: TextInput.AlignHCenter
        color: Theme.MainTextColor
        selectionColor: Theme.AccentColor
        selectedTextColor: Theme.SecondaryTextColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 13
        background: Rectangle {
            color: Theme.WindowSecondaryBackgroundColor
            border.color: Theme.AccentColor
            border.width: 1
        }
        onActiveFocusChanged: if (!activeFocus && root.open) root.closeTitlebar()
        Keys.onEscapePressed: root.closeTitlebar()
        Keys.onReturnPressed: {
            RenameBox.rename(root.vm, root.editedPath, box.text);
            root.closeTitlebar();
        }
        Keys.onEnterPressed: {
            RenameBox.rename(root.vm, root.editedPath, box.text);
            root.closeTitlebar();
        }
    }
}
