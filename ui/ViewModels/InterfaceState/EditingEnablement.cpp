/*
 * Recomputes both flags from the present state on each call; nothing here watches for changes.
 */
#include "ui/ViewModels/InterfaceState/EditingEnablement.h"

#include "core/Saving/ConversionHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ICropService.h"

namespace mervane::ui {

void EditingEnablement::Refresh(MainViewModel* vm)
{
    if (!vm)
        return;
    // Without a crop service the flag is cleared here, or an earlier true would stay.
    if (ICropService* crop = vm->cropService())
        crop->DetermineIfShouldBeEnabled();
    else
        vm->Orvixer()->setShouldCropBeEnabled(false);
    vm->Orvixer()->setShouldOptimizeImageBeEnabled(
        core::ConversionHelper::DetermineIfOptimizeImageShouldBeEnabled(vm->Orvixer()->currentFile()));
}

} // namespace mervane::ui
