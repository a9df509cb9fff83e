/*
 * Asks core::TemporaryCopies for a refusal text: an empty one lets the command go on, any other is
 * shown uncentred and refuses it.
 */
#include "ui/ViewModels/InterfaceState/TemporaryCopyRefusal.h"

#include "core/FileHandling/TemporaryCopies.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

namespace mervane::ui {

bool TemporaryCopyRefusal::refuses(MainViewModel* vm, const QString& path)
{
    const QString refusal = core::TemporaryCopies::refusal(path);
    if (refusal.isEmpty())
        return false;
    TooltipHelper::ShowTooltipMessageEachTime(vm, refusal, false);
    return true;
}

} // namespace mervane::ui
