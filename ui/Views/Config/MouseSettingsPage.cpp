/*
 * Presents on/off settings as lists: one over two settings for the side buttons, and one each for
 * the wheel and the direction. The wheel's reading and writing are static, so they work without a
 * page object, and applyWheel() leaves saving to its caller.
 */
#include "ui/Views/Config/MouseSettingsPage.h"

#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"

namespace mervane::ui {

MouseSettingsPage::MouseSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    follow(this, &MouseSettingsPage::sideButtonIndexChanged, &core::UserSettings::IsNavigatingFileHistoryChanged,
        &core::UserSettings::IsNavigatingBetweenDirectoriesChanged);
    follow(this, &MouseSettingsPage::wheelIndexChanged, &core::UserSettings::CtrlZoomChanged);
    follow(this, &MouseSettingsPage::directionIndexChanged, &core::UserSettings::HorizontalReverseScrollChanged);
}

int MouseSettingsPage::sideButtonIndex() const
{
    const core::UserSettings& stored = settings::live();
    return stored.IsNavigatingFileHistory() ? 0 : stored.IsNavigatingBetweenDirectories() ? 1 : 2;
}

int MouseSettingsPage::directionIndex() const
{
    // The list runs against the setting: entry 0 means the setting is on.
    return settings::live().HorizontalReverseScroll() ? 0 : 1;
}

void MouseSettingsPage::chooseSideButtons(int index)
{
    if (index < 0 || index > 2 || index == sideButtonIndex())
        return;
    // The two settings change one after the other and each can announce the index. Going from
    // entry 0 to 1, a view may briefly read 2, when the first is already off and the second not
    // yet on.
    settings::live().setIsNavigatingFileHistory(index == 0);
    settings::live().setIsNavigatingBetweenDirectories(index == 1);
    saveSettings();
}

void MouseSettingsPage::chooseWheel(int index)
{
    if (index < 0 || index > 1 || index == wheelIndex())
        return;
    applyWheel(vm(), index);
    saveSettings();
}

void MouseSettingsPage::chooseDirection(int index)
{
    if (index < 0 || index > 1 || index == directionIndex())
        return;
    settings::live().setHorizontalReverseScroll(index == 0);
    saveSettings();
}

int MouseSettingsPage::wheelIndexFromSettings()
{
    return settings::live().CtrlZoom() ? 0 : 1;
}

void MouseSettingsPage::applyWheel(MainViewModel* vm, int index)
{
    // Without a view model there is no interface state to update, so only the setting is written.
    if (!vm) {
        settings::live().setCtrlZoom(index == 0);
        return;
    }
    if (index == 0)
        SettingsUpdater::TurnOnCtrlZoom(vm);
    else
        SettingsUpdater::TurnOffCtrlZoom(vm);
}

} // namespace mervane::ui
