/*
 * Closes and queries the main menus through the visibility flags of MainWindowViewModel, keeping
 * no state of its own. The overloads taking a MainViewModel check for null and forward to those
 * working on the window.
 */
#include "ui/ViewModels/InterfaceState/MenuManager.h"

#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

void MenuManager::CloseMenus(MainWindowViewModel& window)
{
    window.setIsFileMenuVisible(false);
    window.setIsImageMenuVisible(false);
    window.setIsSettingsMenuVisible(false);
    window.setIsToolsMenuVisible(false);
}

void MenuManager::CloseMenus(MainViewModel* vm)
{
    if (vm)
        CloseMenus(*vm->MainWindow());
}

bool MenuManager::IsAnyMenuOpen(const MainWindowViewModel& window)
{
    return window.IsFileMenuVisible() || window.IsImageMenuVisible() || window.IsSettingsMenuVisible()
        || window.IsToolsMenuVisible();
}

// A null view model counts as having no open menu.
bool MenuManager::IsAnyMenuOpen(MainViewModel* vm)
{
    return vm && IsAnyMenuOpen(*vm->MainWindow());
}

// Takes an int, so values outside MenuType can arrive; 4, for example, reaches the default and
// gives false.
bool MenuManager::GetMenuState(const MainWindowViewModel& window, int type)
{
    switch (type) {
    case static_cast<int>(MenuType::File):
        return window.IsFileMenuVisible();
    case static_cast<int>(MenuType::Image):
        return window.IsImageMenuVisible();
    case static_cast<int>(MenuType::Settings):
        return window.IsSettingsMenuVisible();
    case static_cast<int>(MenuType::Tools):
        return window.IsToolsMenuVisible();
    default:
        return false;
    }
}

bool MenuManager::GetMenuState(MainViewModel* vm, int type)
{
    return vm && GetMenuState(*vm->MainWindow(), type);
}

} // namespace mervane::ui
