// The open state of the four main menus, held by four flags of the main-window view model (the menus
// follow them). Many operations close all menus before they act.
#pragma once

#include "ui/ViewModels/InterfaceState/MenuType.h"

namespace mervane::ui {

class MainViewModel;
class MainWindowViewModel;

class MenuManager
{
public:
    // Sets the four open flags to false; flags already false are not written (no notification).
    static void CloseMenus(MainWindowViewModel& window);
    static void CloseMenus(MainViewModel* vm);
    static bool IsAnyMenuOpen(const MainWindowViewModel& window);
    static bool IsAnyMenuOpen(MainViewModel* vm);
    // The open flag of a menu; false for a value outside the four menus.
    static bool GetMenuState(const MainWindowViewModel& window, int type);
    static bool GetMenuState(MainViewModel* vm, int type);
};

} // namespace mervane::ui
