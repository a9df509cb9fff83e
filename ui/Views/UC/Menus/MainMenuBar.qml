// The title bar's main menu: one title per submenu row of the main menu's table, each with its menu.
// It shows while the title bar's menu is open: the first title's menu opens at once, and the bar
// behaves as desktop menu bars do (MenuBarController). The bar closes, and gives the title back,
// whenever its menu closes other than by moving to another title. Assistive tools read one menu bar
// (named as the title bar's menu button) whose titles are its menus.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Row {
    id: bar

    required property MainViewModel vm
    readonly property TopTitlebarViewModel titlebar: vm.MainWindow.TopTitlebarViewModel
    readonly property int count: titles.count

    Accessible.role: Accessible.MenuBar
    Accessible.name: vm.Translation.Menu

    function itemAt(index: int): Item {
        return titles.itemAt(index);
    }
    // The title's CommandMenu (for the tests' scenes).
    function menuAt(index: int): QtObject {
        return controller.menuAt(index);
    }

    CommandMenuModel {
        id: mainModel

        viewModel: bar.vm
        table: "MainMenu"
    }

    MenuBarController {
        id: controller

        window: bar.Window.window
        onCloseRequested: {
            if (bar.titlebar.IsMainMenuVisible)
                bar.titlebar.CloseMenu();
        }
    }

    // Every opening of the bar keeps the file shown at that moment for all of its menus, and reads
    // what its entries show before the first menu drops down.
    readonly property bool menuOpen: titlebar.IsMainMenuVisible
    onMenuOpenChanged: {
        if (menuOpen) {
            mainModel.opened();
            controller.open();
        } else {
            controller.close();
        }
    }
    Connections {
        target: mainModel
        function onCloseRequested() {
            controller.close();
        }
    }

    Repeater {
        id: titles

        model: mainModel.entries
        delegate: MenuBarItem {
            id: title

            required property MenuEntryItem modelData
            required property int index
            readonly property bool shown: modelData.shown
            readonly property bool wanted: controller.menuOpen && controller.currentIndex === index
            readonly property CommandMenu dropDown: CommandMenu {
                menuModel: title.modelData.submenu
                isSubmenu: true
                // The main menu's rows take the title bar's look.
                variant: ControlTheme.MainBg
                onClosed: controller.menuClosed(title.index)
            }

            text: modelData.text
            // A menu none of whose entries is shown is left out of the bar.
            visible: shown
            enabled: shown
            highlighted: controller.currentIndex === index
            onShownChanged: controller.setShown(index, shown)
            onClicked: controller.press(index)
            onWantedChanged: {
                if (wanted) {
                    dropDown.ensureBuilt();
                    dropDown.popup(title, 0, title.height);
                } else if (dropDown.visible) {
                    dropDown.dismiss();
                }
            }
            Component.onCompleted: {
                controller.setTitle(index, title, dropDown);
                controller.setShown(index, shown);
            }
        }
    }
}
