// The sections of the one settings record, each guaranteed present, and the settings of the
// interface as notifying properties. The view models and the interface logic read the settings
// through these, on the GUI thread; a setting of the interface is changed through live(), so that
// every view of it follows (the sections are written directly only for what live() does not list:
// the window's geometry, the last file).
#pragma once

#include "core/Config/SettingsManager.h"
#include "core/Config/UserSettings.h"

namespace mervane::ui::settings {

inline core::UserSettings& live()
{
    return core::UserSettings::instance();
}

inline core::AppSettings& record()
{
    return core::SettingsManager::EnsureSettings(core::SettingsManager::Settings());
}
inline core::UIProperties& ui()
{
    return *record().UIProperties;
}
inline core::WindowProperties& window()
{
    return *record().WindowProperties;
}
inline core::Gallery& gallery()
{
    return *record().Gallery;
}
inline core::ImageScaling& imageScaling()
{
    return *record().ImageScaling;
}
inline core::Sorting& sorting()
{
    return *record().Sorting;
}
inline core::Zoom& zoom()
{
    return *record().Zoom;
}
inline core::Navigation& navigation()
{
    return *record().Navigation;
}
inline core::Theme& theme()
{
    return *record().Theme;
}

} // namespace mervane::ui::settings
