// The settings that menus, bars and settings pages show as ticked items, under the names the views
// use. Each is the setting itself (SettingAlias): the toggles change it once and every view follows.
#pragma once

#include "ui/ViewModels/SettingAlias.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class GlobalSettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the global settings view model.")

    MERVANE_SETTING_ALIAS(bool, IsTopMost, TopMost)
    MERVANE_SETTING_ALIAS(bool, IsIncludingSubdirectories, IncludeSubDirectories)
    MERVANE_SETTING_ALIAS(bool, IsScrollingEnabled, ScrollEnabled)
    MERVANE_SETTING_ALIAS(bool, IsStretched, StretchImage)
    MERVANE_SETTING_ALIAS(bool, IsLooping, Looping)
    MERVANE_SETTING_ALIAS(bool, IsAutoFit, AutoFit)
    MERVANE_SETTING_ALIAS(bool, IsFileHistoryEnabled, IsFileHistoryEnabled)
    MERVANE_SETTING_ALIAS(bool, IsShowingTaskbarProgress, IsTaskbarProgressEnabled)
    MERVANE_SETTING_ALIAS(bool, ShowSetAsWallpaper, ShowSetAsWallpaper)

public:
    using QObject::QObject;
};

} // namespace mervane::ui
