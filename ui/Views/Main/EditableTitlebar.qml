// The title in the middle of the title bar. A right press (or the rename command) turns it into a
// box holding the file's name with the name before the extension selected; Enter renames the file
// that was shown when editing began, Escape gives up. Losing the focus closes the box. Under the
// pointer the title's tooltip shows it with the file's full path.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Item {
    id: root

    required property MainViewModel vm
    readonly property bool open: vm.MainWindow.IsEditableTitlebarOpen
    // The file shown when editing began: the one that is renamed, whatever is shown by then.
    property string editedPath: ""
    property bool selecting: false

    function selectFileName() {
        const path = RenameBox.pathOf(vm);
        if (path.length === 0)
            return;
        selecting = true;
        editedPath = path;
        box.text = RenameBox.fileNameOf(path);
        vm.MainWindow.IsEditableTitlebarOpen = true;
        selecting = false;
        box.forceActiveFocus();
        box.select(0, RenameBox.stemLength(box.text));
    }
    // The rename command only asks for the box to open: every opening takes the name of the file
    // shown at that moment (the box may still hold the focus, and its text, from the last rename).
    onOpenChanged: if (open && !selecting)
        selectFileName()
    function closeTitlebar() {
        box.deselect();
        vm.MainWindow.IsEditableTitlebarOpen = false;
    }
    // The window's own keys work again once the box is gone.
    function giveFocusBack() {
        if (root.Window.window)
            root.Window.window.contentItem.forceActiveFocus();
    }
    function commit() {
        RenameBox.rename(root.vm, root.editedPath, box.text);
        closeTitlebar();
        giveFocusBack();
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.TitleBarBackgroundColor
    }
    Text {
        objectName: "TextBlock"
        anchors.fill: parent
        visible: !root.open
        text: root.vm.Orvixer.Title
        textFormat: Text.PlainText
        color: Theme.BarTextColor
        font.family: "Roboto"
        font.weight: Font.Medium
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    // The title with the file's full path, so that a cut title can be read whole.
    HoverHandler {
        id: titleHover

        enabled: !root.open
    }
    ToolTip.visible: titleHover.hovered && ToolTip.text.length > 0
    ToolTip.text: root.vm.Orvixer.TitleTooltip
    ToolTip.delay: 900

    // Presses other than the right one go on to the title bar (move, double click).
    MouseArea {
        anchors.fill: parent
        enabled: !root.open
        acceptedButtons: Qt.RightButton
        onPressed: root.selectFileName()
    }
    FuncTextBox {
        id: box

        objectName: "TextBox"
        // The box renames the file.
        Accessible.name: root.vm.Translation.RenameFile
        anchors.fill: parent
        visible: root.open
        leftPadding: 0
        horizontalAlignment: TextInput.AlignHCenter
        selectedTextColor: Theme.AccentTextColor
        font.pixelSize: 13
        backgroundColor: Theme.TitleBarBackgroundColor
        borderColor: Theme.AccentColor
        borderWidth: 1
        noHoverBorder: true

        // The box closes when it loses the focus, but not to its own context menu.
        onActiveFocusChanged: if (!activeFocus && root.open && !menuActive) root.closeTitlebar()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape) {
                root.closeTitlebar();
                root.giveFocusBack();
                event.accepted = true;
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                root.commit();
                event.accepted = true;
            }
        }
    }
}
