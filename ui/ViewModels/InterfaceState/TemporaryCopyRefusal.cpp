#include "ui/ViewModels/InterfaceState/TemporaryCopyRefusal.h"

#include "core/FileHandling/TemporaryCopies.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"

namespace mervane::ui {

bool TemporaryCopyRefusal::refuses(MainViewModel* vm, const QString& path)
{
    const QString refusal = core::TemporaryCopies::refusal(path);
    if (refusal.isEmpty())
        return false;
    tell(vm, refusal, false);
    return true;
}

void TemporaryCopyRefusal::tell(MainViewModel* vm, const QString& message, bool centered, int displayMs)
{
    if (!vm)
        return;
    // Said at every refusal: the overlay shows only a message that differs from the last one (a
    // blank one shows nothing).
    if (ToolTipViewModel* tip = vm->ToolTip(); tip && tip->Message() == message)
        tip->setMessage(QString());
    TooltipHelper::ShowTooltipMessage(vm, message, centered, displayMs);
}

} // namespace mervane::ui
