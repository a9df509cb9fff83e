/*
 * Passes the confirmed close from QML on to DialogManager.
 */
#include "ui/FileOperations/CloseConfirmation.h"

#include "ui/ViewModels/InterfaceState/DialogManager.h"

namespace mervane::ui {

void CloseConfirmation::closeMainWindow(MainViewModel* vm)
{
    DialogManager::Close(vm);
}

} // namespace mervane::ui
