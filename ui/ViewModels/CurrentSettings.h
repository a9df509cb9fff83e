// The sections of the one settings record, each guaranteed present. The view models and the
// interface logic read and change the settings through these, on the GUI thread.
#pragma once

#include "core/Config/SettingsManager.h"

namespace mervane::ui::settings {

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
