/*
 * Maps the nearest-neighbour setting to a two-entry list; a choice is stored, taken up by the
 * image viewer and then saved.
 */
#include "ui/Views/Config/ImageSettingsPage.h"

#include "ui/ImageViewing/ImageViewer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

ImageSettingsPage::ImageSettingsPage(QObject* parent)
    : SettingsPage(parent)
{
    follow(this, &ImageSettingsPage::aliasingIndexChanged, &core::UserSettings::IsScalingSetToNearestNeighborChanged);
}

int ImageSettingsPage::aliasingIndex() const
{
    return settings::live().IsScalingSetToNearestNeighbor() ? 1 : 0;
}

void ImageSettingsPage::chooseAliasing(int index)
{
    if (index < 0 || index > 1 || index == aliasingIndex())
        return;
    settings::live().setIsScalingSetToNearestNeighbor(index == 1);
    // applyInterpolation() is given no value, so the setting must be written before this call.
    // Without a viewer the choice is still stored and saved.
    if (ImageViewer* viewer = ImageViewer::of(vm()))
        viewer->applyInterpolation();
    saveSettings();
}

} // namespace mervane::ui
