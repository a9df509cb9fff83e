// The tables the program's menus are built from, by name: the title bar's main menu and its
// sub-menus, the context menu over the image and its sub-menus, and the bottom bar's four menus.
// Adding an entry is adding a row here.
#pragma once

#include "ui/Views/UC/Menus/MenuEntry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mervane::ui {

class MenuTables
{
public:
    // The rows of the table `name`; empty for a name that is no table.
    static std::vector<MenuEntry> table(const QString& name);
    static QStringList names();
};

} // namespace mervane::ui
