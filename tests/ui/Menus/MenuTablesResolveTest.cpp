// Every entry of every menu table reaches something in the program as it is put together: its command
// exists on the view models once the command table is bound, or its tool window is one the launcher
// opens whenever the program has the window (its command, "SettingsWindow", is in the command table).
// A menu hides an entry it cannot run, so a name that does not resolve would silently take an entry
// out of every menu.
#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/UC/Menus/CommandMenuModel.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"
#include "ui/Views/UC/Menus/MenuTables.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mervane;

namespace {

// Calls `check` for every entry of `model` and of its submenus, with the table it came from.
void forEachEntry(const ui::CommandMenuModel& model, const QString& table,
    const std::function<void(const QString& table, const ui::MenuEntryItem& item)>& check)
{
    for (QObject* object : model.entries()) {
        const auto* item = qobject_cast<ui::MenuEntryItem*>(object);
        ASSERT_NE(item, nullptr);
        if (item->submenu())
            forEachEntry(*item->submenu(), item->entry().submenu, check);
        else
            check(table, *item);
    }
}

TEST(MenuTablesResolveTest, EveryEntryReachesACommandOrAToolWindowOfTheProgram)
{
    core::SettingsManager::SetDefaults();
    core::TranslationManager::InstallEmptyTranslation();
    ui::settings::ui().PreviewMode = false;
    ui::MainViewModel vm(nullptr, nullptr);
    vm.setCommandTable(&ui::FunctionsMapper::instance());
    ui::WindowInitializer launcher(&vm, {});
    ui::ToolWindowKinds::registerAll(launcher);
    vm.Window()->setLauncher(&launcher);

    const QString windowPrefix = QStringLiteral("Window:");
    int entries = 0;
    for (const QString& name : ui::MenuTables::names()) {
        ui::CommandMenuModel model;
        model.setRoot(&vm);
        model.setTable(name);
        forEachEntry(model, name, [&](const QString& table, const ui::MenuEntryItem& item) {
            const ui::MenuEntry& row = item.entry();
            if (row.kind != ui::MenuEntry::Kind::Item)
                return;
            ++entries;
            if (row.command.startsWith(windowPrefix)) {
                // A window this build does not have yet is absent from its menus.
                if (!ui::FunctionsMapper::hasCommand(row.commandName))
                    return;
                const QString kind = row.command.mid(windowPrefix.size());
                EXPECT_TRUE(vm.Window()->hasToolWindow(kind))
                    << table.toStdString() << ": " << row.header.toStdString() << " opens the window \""
                    << kind.toStdString() << "\", which the launcher does not know";
            } else {
                EXPECT_NE(item.command(), nullptr)
                    << table.toStdString() << ": " << row.header.toStdString() << " runs " << row.command.toStdString()
                    << ", which the program does not set";
            }
        });
    }
    EXPECT_GT(entries, 0);
    vm.Window()->setLauncher(nullptr);
}

} // namespace
