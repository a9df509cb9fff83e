/*
 * Shows the mouse page's wheel setting through that page's static helpers, so both lists give it
 * the same meaning and follow the same signal. It also switches the zoom previewer in the main
 * window.
 */
#include "ui/Views/Config/ZoomSettingsPage.h"

#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Config/MouseSettingsPage.h"

namespace mervane::ui {

ZoomSettingsPage::ZoomSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    follow(this, &ZoomSettingsPage::wheelIndexChanged, &core::UserSettings::CtrlZoomChanged);
}

int ZoomSettingsPage::wheelIndex() const
{
    return MouseSettingsPage::wheelIndexFromSettings();
}

void ZoomSettingsPage::chooseWheel(int index)
{
    if (index < 0 || index > 1 || index == wheelIndex())
        return;
    // applyWheel() changes the setting without saving it, so the save has to follow here.
    MouseSettingsPage::applyWheel(vm(), index);
    saveSettings();
}

void ZoomSettingsPage::previewerSwitched(bool on)
{
    // Preview mode keeps the previewer hidden whatever the setting says.
    if (MainViewModel* root = vm())
        root->MainWindow()->setIsZoomPreviewerVisible(on && !settings::live().PreviewMode());
}

} // namespace mervane::ui
