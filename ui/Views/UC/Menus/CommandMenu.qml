// A menu built from a CommandMenuModel: one menu item per entry, a separator per separator row and a
// sub-menu per submenu row. The rows are made when the menu first opens (the window's many menus
// would otherwise be built before its first frame); what they show follows the entries' state,
// which the model reads each time the menu opens.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Mervane.Ui

Menu {
    id: menu

    property CommandMenuModel menuModel
    // A sub-menu acts on the file its parent menu kept, so it does not read the file again.
    property bool isSubmenu: false

    // Whether the rows exist; a new table or new entries rebuild them once they do.
    property bool built: false
    // The height of the rows as they are, before the menu's view has laid them out too, so that a
    // caller can place the menu by its height before it opens.
    implicitHeight: fullHeight()

    onAboutToShow: {
        ensureBuilt();
        if (!isSubmenu && menuModel)
            menuModel.opened();
    }
    onMenuModelChanged: {
        if (built)
            build();
    }

    Connections {
        target: menu.menuModel
        function onCloseRequested() {
            if (!menu.isSubmenu)
                menu.dismiss();
        }
        function onEntriesChanged() {
            if (menu.built)
                menu.build();
        }
    }

    Component {
        id: itemComponent

        CommandMenuItem {}
    }
    Component {
        id: separatorComponent

        MenuSeparator {
            property MenuEntryItem entry

            visible: entry.shown
            // Its own state, not the effective visibility: the rows keep their size while the menu
            // is closed, so that it can be placed by its size before it opens.
            height: entry.shown ? implicitHeight : 0
        }
    }

    // Callers that place the menu by its size before it opens make its rows first.
    function ensureBuilt(): void {
        if (!built)
            build();
    }

    // The height the menu takes with its rows as they are now: a caller that places the menu by its
    // size asks before the menu's view has laid the rows out (it lays out only what it shows).
    function fullHeight(): real {
        let rows = 0;
        for (let i = 0; i < menu.count; ++i) {
            const row = menu.itemAt(i);
            if (row)
                rows += row.height;
        }
        return Math.max(menu.implicitBackgroundHeight + menu.topInset + menu.bottomInset,
                        rows + menu.topPadding + menu.bottomPadding);
    }

    function build(): void {
        built = true;
        while (menu.count > 0)
            menu.takeItem(0).destroy();
        if (!menu.menuModel)
            return;
        const entries = menu.menuModel.entries;
        for (let i = 0; i < entries.length; ++i) {
            const entry = entries[i] as MenuEntryItem;
            if (entry.isSeparator) {
                menu.addItem(separatorComponent.createObject(menu.contentItem, { entry: entry }));
                if (entry.isDoubled)
                    menu.addItem(separatorComponent.createObject(menu.contentItem, { entry: entry }));
            } else if (entry.isHistory) {
                const component = Qt.createComponent("RecentFilesMenu.qml");
                const recent = component.createObject(menu, { vm: menu.menuModel.viewModel });
                recent.title = Qt.binding(() => entry.text);
                recent.closeRequested.connect(() => menu.dismiss());
                menu.addMenu(recent);
                const holder = menu.itemAt(menu.count - 1);
                holder.visible = Qt.binding(() => entry.shown);
                holder.enabled = Qt.binding(() => entry.shown);
                holder.height = Qt.binding(() => entry.shown ? holder.implicitHeight : 0);
                holder.icon.name = entry.icon;
            } else if (entry.isSubmenu) {
                const component = Qt.createComponent("CommandMenu.qml");
                const sub = component.createObject(menu, { menuModel: entry.submenu, isSubmenu: true });
                sub.title = Qt.binding(() => entry.text);
                menu.addMenu(sub);
                const holder = menu.itemAt(menu.count - 1);
                holder.visible = Qt.binding(() => entry.shown);
                holder.enabled = Qt.binding(() => entry.shown);
                holder.height = Qt.binding(() => entry.shown ? holder.implicitHeight : 0);
                holder.icon.name = entry.icon;
            } else {
                menu.addItem(itemComponent.createObject(menu.contentItem, { entry: entry }));
            }
        }
    }
}
