#include "ui/Views/Config/ImageSettingsPage.h"

#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

void ImageSettingsPage::reload()
{
    assignIndex(m_aliasingIndex, settings::imageScaling().IsScalingSetToNearestNeighbor ? 1 : 0,
        &ImageSettingsPage::aliasingIndexChanged);
}

void ImageSettingsPage::chooseAliasing(int index)
{
    if (index < 0 || !assignIndex(m_aliasingIndex, index, &ImageSettingsPage::aliasingIndexChanged))
        return;
    settings::imageScaling().IsScalingSetToNearestNeighbor = index == 1;
    if (ImageViewer* viewer = ImageViewer::of(vm()))
        viewer->applyInterpolation();
    saveSettings();
}

} // namespace mervane::ui
