#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include "core/Infrastructure/Dispatcher.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

namespace mervane::ui {

ToolTipViewModel* TooltipHelper::StartTooltipSubscription(MainViewModel* vm)
{
    if (!vm)
        return nullptr;
    if (!vm->ToolTip())
        vm->setToolTip(new ToolTipViewModel(vm));
    return vm->ToolTip();
}

void TooltipHelper::ShowTooltipMessage(MainViewModel* vm, const QString& message, bool centered, int displayMs)
{
    if (!core::Dispatcher::isGuiThread()) {
        // View models change on the GUI thread only.
        core::Dispatcher::post([root = QPointer<MainViewModel>(vm), message, centered, displayMs] {
            ShowTooltipMessage(root, message, centered, displayMs);
        });
        return;
    }
    if (!vm || !vm->ToolTip())
        return;
    ToolTipViewModel* tip = vm->ToolTip();
    // Duration and placement first: the display starts on the change of Message and reads them.
    tip->setDisplayDuration(displayMs >= 0 ? displayMs : kDefaultDisplayMs);
    tip->setIsCentered(centered);
    tip->setMessage(message);
}

void TooltipHelper::ShowTooltipMessage(const QString& message, bool centered, int displayMs)
{
    ShowTooltipMessage(MainViewModel::instance(), message, centered, displayMs);
}

void TooltipHelper::ShowTooltipMessageContinually(
    MainViewModel* vm, const QString& message, bool centered, int intervalMs)
{
    if (!core::Dispatcher::isGuiThread()) {
        core::Dispatcher::post([root = QPointer<MainViewModel>(vm), message, centered, intervalMs] {
            ShowTooltipMessageContinually(root, message, centered, intervalMs);
        });
        return;
    }
    if (!vm || !vm->ToolTip())
        return;
    Q_EMIT vm->ToolTip()->ContinualMessage(message, centered, intervalMs);
}

} // namespace mervane::ui
