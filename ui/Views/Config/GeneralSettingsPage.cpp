#include "ui/Views/Config/GeneralSettingsPage.h"

#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

void GeneralSettingsPage::reload()
{
    assignIndex(
        m_startUpIndex, settings::record().StartUp->OpenLastFile ? 1 : 0, &GeneralSettingsPage::startUpIndexChanged);
    assignIndex(m_deletingIndex, settings::navigation().IsNavigatingBackwardsWhenDeleting ? 1 : 0,
        &GeneralSettingsPage::deletingIndexChanged);
}

void GeneralSettingsPage::chooseStartUp(int index)
{
    if (index < 0 || !assignIndex(m_startUpIndex, index, &GeneralSettingsPage::startUpIndexChanged))
        return;
    settings::record().StartUp->OpenLastFile = index == 1;
    saveSettings();
}

void GeneralSettingsPage::chooseDeleting(int index)
{
    if (index < 0 || !assignIndex(m_deletingIndex, index, &GeneralSettingsPage::deletingIndexChanged))
        return;
    settings::navigation().IsNavigatingBackwardsWhenDeleting = index == 1;
    saveSettings();
}

} // namespace mervane::ui
