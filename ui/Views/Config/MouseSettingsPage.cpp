#include "ui/Views/Config/MouseSettingsPage.h"

#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"

namespace mervane::ui {

void MouseSettingsPage::reload()
{
    const core::Navigation& navigation = settings::navigation();
    const int side = navigation.IsNavigatingFileHistory ? 0 : navigation.IsNavigatingBetweenDirectories ? 1 : 2;
    assignIndex(m_sideButtonIndex, side, &MouseSettingsPage::sideButtonIndexChanged);
    assignIndex(m_wheelIndex, wheelIndexFromSettings(), &MouseSettingsPage::wheelIndexChanged);
    // Also after a change made elsewhere (a reset), the list shows the setting.
    assignIndex(
        m_directionIndex, settings::zoom().HorizontalReverseScroll ? 0 : 1, &MouseSettingsPage::directionIndexChanged);
}

void MouseSettingsPage::chooseSideButtons(int index)
{
    if (index < 0 || index > 2 || !assignIndex(m_sideButtonIndex, index, &MouseSettingsPage::sideButtonIndexChanged))
        return;
    core::Navigation& navigation = settings::navigation();
    navigation.IsNavigatingFileHistory = index == 0;
    navigation.IsNavigatingBetweenDirectories = index == 1;
    saveSettings();
}

void MouseSettingsPage::chooseWheel(int index)
{
    if (index < 0 || index > 1 || !assignIndex(m_wheelIndex, index, &MouseSettingsPage::wheelIndexChanged))
        return;
    applyWheel(vm(), index);
    saveSettings();
}

void MouseSettingsPage::chooseDirection(int index)
{
    if (index < 0 || index > 1 || !assignIndex(m_directionIndex, index, &MouseSettingsPage::directionIndexChanged))
        return;
    settings::zoom().HorizontalReverseScroll = index == 0;
    saveSettings();
}

int MouseSettingsPage::wheelIndexFromSettings()
{
    return settings::zoom().CtrlZoom ? 0 : 1;
}

void MouseSettingsPage::applyWheel(MainViewModel* vm, int index)
{
    if (!vm) {
        settings::zoom().CtrlZoom = index == 0;
        return;
    }
    if (index == 0)
        SettingsUpdater::TurnOnCtrlZoom(vm);
    else
        SettingsUpdater::TurnOffCtrlZoom(vm);
}

} // namespace mervane::ui
