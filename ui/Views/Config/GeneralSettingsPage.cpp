/*
 * Maps two on/off settings to two-entry lists and back, with entry 1 standing for true. A choice
 * writes the live setting, whose change signal makes the view read the index again, and then
 * starts a save.
 */
#include "ui/Views/Config/GeneralSettingsPage.h"

#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

GeneralSettingsPage::GeneralSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    follow(this, &GeneralSettingsPage::startUpIndexChanged, &core::UserSettings::OpenLastFileChanged);
    follow(this, &GeneralSettingsPage::deletingIndexChanged,
        &core::UserSettings::IsNavigatingBackwardsWhenDeletingChanged);
}

int GeneralSettingsPage::startUpIndex() const
{
    return settings::live().OpenLastFile() ? 1 : 0;
}

int GeneralSettingsPage::deletingIndex() const
{
    return settings::live().IsNavigatingBackwardsWhenDeleting() ? 1 : 0;
}

void GeneralSettingsPage::chooseStartUp(int index)
{
    if (index < 0 || index > 1 || index == startUpIndex())
        return;
    // The setting is written before the save is started, so that the file gets the new value.
    settings::live().setOpenLastFile(index == 1);
    saveSettings();
}

void GeneralSettingsPage::chooseDeleting(int index)
{
    if (index < 0 || index > 1 || index == deletingIndex())
        return;
    settings::live().setIsNavigatingBackwardsWhenDeleting(index == 1);
    saveSettings();
}

} // namespace mervane::ui
