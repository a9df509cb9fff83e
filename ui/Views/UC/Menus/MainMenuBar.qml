// The title bar's main menu: one top-level menu per submenu row of the main menu's table. It shows
// while the title bar's menu is open; the first menu opens at once, and the bar closes (and gives the
// title back) when no menu of it is open any more.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

MenuBar {
    id: bar

    required property MainViewModel vm
    readonly property TopTitlebarViewModel titlebar: vm.MainWindow.TopTitlebarViewModel

    CommandMenuModel {
        id: mainModel

        viewModel: bar.vm
        table: "MainMenu"
    }

    Component.onCompleted: {
        const entries = mainModel.entries;
        for (let i = 0; i < entries.length; ++i) {
            const entry = entries[i] as MenuEntryItem;
            const component = Qt.createComponent("CommandMenu.qml");
            // The main menu's rows take the title bar's look.
            const menu = component.createObject(bar, { menuModel: entry.submenu, isSubmenu: true, variant: ControlTheme.MainBg });
            menu.title = Qt.binding(() => entry.text);
            menu.closed.connect(closeCheck.restart);
            bar.addMenu(menu);
        }
    }

    // Every opening of the bar keeps the file shown at that moment for all of its menus.
    readonly property bool menuOpen: titlebar.IsMainMenuVisible
    onMenuOpenChanged: {
        if (!menuOpen)
            return;
        mainModel.opened();
        const first = bar.menuAt(0);
        if (first) {
            first.ensureBuilt();
            first.popup(bar.itemAt(0), 0, bar.height);
        }
    }
    Connections {
        target: mainModel
        function onCloseRequested() {
            for (let i = 0; i < bar.count; ++i)
                bar.menuAt(i).dismiss();
        }
    }

    // Moving from one menu to the next closes one before the other opens: look once events settle.
    Timer {
        id: closeCheck

        interval: 0
        onTriggered: {
            for (let i = 0; i < bar.count; ++i) {
                if (bar.menuAt(i).visible)
                    return;
            }
            if (bar.titlebar.IsMainMenuVisible)
                bar.titlebar.CloseMenu();
        }
    }
}
