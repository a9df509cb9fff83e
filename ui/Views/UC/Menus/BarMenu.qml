// One of the bottom bar's four menus: a CommandMenu that opens above its button while the
// main-window view model's flag for it is set, and clears the flag when it closes. It is placed from
// its real size: its rows are made and laid out before it is placed, the first time too. A press on
// its own button does not close it by itself: the button's click toggles the flag, so that press
// closes the menu and never reaches an entry or opens the menu again.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

CommandMenu {
    id: barMenu

    required property MainViewModel vm
    required property string table
    required property Item button
    required property bool open
    // Clears the menu's open flag.
    signal closedByUser

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside | Popup.CloseOnPressOutsideParent
    menuModel: CommandMenuModel {
        viewModel: barMenu.vm
        table: barMenu.table
    }
    onOpenChanged: {
        if (open && !visible) {
            // The entries' state and rows first, so that the height is the one the menu shows.
            menuModel.opened();
            ensureBuilt();
            popup(button, 0, -fullHeight());
        } else if (!open && visible) {
            dismiss();
        }
    }
    onClosed: {
        if (open)
            closedByUser();
    }
}
