// Connects the translation store to the settings record: the language code that a load puts
// into effect is stored in UIProperties.UserLanguage, the stored code is read from there, and the
// state labels take their values from the settings.
#pragma once

#include "core/Localization/LanguageStateValues.h"

namespace mervane::core {

struct AppSettings;

class LanguageSettingsBridge
{
public:
    LanguageSettingsBridge() = delete;

    // Installs TranslationManager's user-language sink and source over SettingsManager::Settings().
    // Call once on the GUI thread after the settings are loaded.
    static void connectToSettings();

    // The values that choose the eleven state labels; scaleX is the shown image's mirroring (1 or -1).
    static LanguageStateValues stateValuesFrom(const AppSettings& settings, int scaleX);
};

} // namespace mervane::core
