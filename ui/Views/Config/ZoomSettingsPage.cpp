#include "ui/Views/Config/ZoomSettingsPage.h"

#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Config/MouseSettingsPage.h"

namespace mervane::ui {

void ZoomSettingsPage::reload()
{
    assignIndex(m_wheelIndex, MouseSettingsPage::wheelIndexFromSettings(), &ZoomSettingsPage::wheelIndexChanged);
}

void ZoomSettingsPage::chooseWheel(int index)
{
    if (index < 0 || index > 1 || !assignIndex(m_wheelIndex, index, &ZoomSettingsPage::wheelIndexChanged))
        return;
    MouseSettingsPage::applyWheel(vm(), index);
    saveSettings();
}

void ZoomSettingsPage::previewerSwitched(bool on)
{
    if (MainViewModel* root = vm())
        root->MainWindow()->setIsZoomPreviewerVisible(on);
}

} // namespace mervane::ui
