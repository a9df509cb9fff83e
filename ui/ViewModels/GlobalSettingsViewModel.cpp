/*
 * Copies the stored window, sorting, scaling, navigation and interface settings into the
 * properties the views tick, going through the setters. IsScrollingEnabled is the exception:
 * refreshFromSettings leaves it out and the constructor starts it as false.
 */
#include "ui/ViewModels/GlobalSettingsViewModel.h"

#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

GlobalSettingsViewModel::GlobalSettingsViewModel(QObject* parent)
    : QObject(parent)
{
    refreshFromSettings();
    m_IsScrollingEnabled = false;
}

void GlobalSettingsViewModel::refreshFromSettings()
{
    setIsTopMost(settings::window().TopMost);
    setIsIncludingSubdirectories(settings::sorting().IncludeSubDirectories);
    setIsStretched(settings::imageScaling().StretchImage);
    setIsLooping(settings::ui().Looping);
    setIsAutoFit(settings::window().AutoFit);
    setIsFileHistoryEnabled(settings::navigation().IsFileHistoryEnabled);
    setIsShowingTaskbarProgress(settings::ui().IsTaskbarProgressEnabled);
    setShowSetAsWallpaper(settings::ui().ShowSetAsWallpaper);
}

} // namespace mervane::ui
