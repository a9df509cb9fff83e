// Configuration of the settings window: its placement and last chosen tab, kept between runs.
#pragma once

#include "core/Config/SettingsWindowProperties.h"
#include "core/Config/WindowConfigFile.h"

namespace mervane::core {

class SettingsWindowConfig : public WindowConfigFile<SettingsWindowProperties>
{
public:
    static constexpr const char* DefaultFileName = "SettingsWindow.json";

    SettingsWindowConfig();

    // Writes the current record; ResolvedPath becomes the path written (absent on failure).
    QCoro::Task<void> SaveAsync() { return saveRecordAsync(); }
};

} // namespace mervane::core
