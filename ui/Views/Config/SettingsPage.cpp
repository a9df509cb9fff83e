/*
 * Holds the view model that the pages work on, announces it when a different one is set, and
 * starts saves whose completion the caller does not wait for.
 */
#include "ui/Views/Config/SettingsPage.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Async.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

MainViewModel* SettingsPage::vm() const
{
    // Gives null once the view model has been destroyed; vmChanged is not emitted for that.
    return m_vm.data();
}

void SettingsPage::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

void SettingsPage::saveSettings()
{
    core::runContained(core::SettingsManager::SaveSettingsAsync(), {}, QString());
}

} // namespace mervane::ui
