// One of the bottom bar's four menus: a CommandMenu that opens above its button while the
// main-window view model's flag for it is set, and clears the flag when it closes.
pragma ComponentBehavior: Bound
import QtQuick
import Mervane.Ui

CommandMenu {
    id: barMenu

    required property MainViewModel vm
    required property string table
    required property Item button
    required property bool open
    // Clears the menu's open flag.
    signal closedByUser

    menuModel: CommandMenuModel {
        viewModel: barMenu.vm
        table: barMenu.table
    }
    onOpenChanged: {
        if (open && !visible) {
            ensureBuilt();
            popup(button, 0, -implicitHeight);
        }
        else if (!open && visible)
            dismiss();
    }
    onClosed: {
        if (open)
            closedByUser();
    }
}
