/*
 * Turns requests to close or to open a pop-up into flags of the main-window view model and calls
 * to its services. HandleShouldClosing falls through to CloseWithOptionalDialog, which either
 * raises the confirmation flag or goes on to Close. The two Add methods test their conditions
 * before they close the menus, so a refused request leaves an open menu as it was.
 */
#include "ui/ViewModels/InterfaceState/DialogManager.h"

#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/ViewAvailability.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"
#include "ui/ViewModels/Services/INavigationService.h"

namespace mervane::ui {

QCoro::Task<void> DialogManager::HandleShouldClosing(MainViewModel* vm)
{
    if (!vm)
        co_return;
    // Each branch returns, so layers come off one per request: with a menu open over crop mode,
    // the first request closes the menu and the second ends the crop.
    if (MenuManager::IsAnyMenuOpen(vm)) {
        MenuManager::CloseMenus(vm);
        co_return;
    }
    // A null service counts as not active, and the next test runs.
    if (ICropService* crop = vm->cropService(); crop && crop->IsCropping()) {
        crop->CloseCropControl();
        co_return;
    }
    if (INavigationService* navigation = vm->navigationService(); navigation && navigation->IsSlideshowRunning()) {
        navigation->StopSlideshow();
        co_return;
    }
    CloseWithOptionalDialog(vm);
}

void DialogManager::CloseWithOptionalDialog(MainViewModel* vm)
{
    if (!vm)
        return;
    // Without the confirmation's view the window closes as if it were not asked for.
    if (!settings::ui().ShowConfirmationOnEsc || !ViewAvailability::has(ViewAvailability::View::CloseConfirmation)) {
        Close(vm);
        return;
    }
    // The confirmation closes the window itself when the user confirms; a second request while it is
    // open leaves the one pop-up in place.
    vm->MainWindow()->setIsCloseDialogOpen(true);
}

void DialogManager::Close(MainViewModel* vm)
{
    // Without a platform window service the request is dropped silently.
    if (vm && vm->PlatformWindowService())
        vm->PlatformWindowService()->CloseMainWindow();
}

void DialogManager::AddFileSearchDialog(MainViewModel* vm)
{
    if (!vm || !ServiceCalls::CanNavigate(vm) || !ViewAvailability::has(ViewAvailability::View::FileSearch))
        return;
    if (vm->MainWindow()->IsFileSearchDialogOpen())
        return;
    MenuManager::CloseMenus(vm);
    vm->MainWindow()->setIsFileSearchDialogOpen(true);
}

void DialogManager::AddNavigationDialog(MainViewModel* vm)
{
    // Unlike the file search, this does not test CanNavigate.
    if (!vm || vm->MainWindow()->IsNavigationDialogOpen()
        || !ViewAvailability::has(ViewAvailability::View::NavigationPopUp))
        return;
    MenuManager::CloseMenus(vm);
    vm->MainWindow()->setIsNavigationDialogOpen(true);
}

} // namespace mervane::ui
