/*
 * Ties the translation store to the settings through two callbacks, so that TranslationManager
 * needs no knowledge of the settings classes. They have to be installed before a load, or its
 * language code is not stored in the settings. Independently of them, the settings that pick the
 * state labels are copied into a plain value struct.
 */
#include "core/Localization/LanguageSettingsBridge.h"

#include "core/Config/SettingsManager.h"
#include "core/Config/UserSettings.h"
#include "core/Localization/TranslationManager.h"

namespace mervane::core {

void LanguageSettingsBridge::connectToSettings()
{
    TranslationManager::setUserLanguageSink(
        [](const QString& code) { UserSettings::instance().setUserLanguage(code); });
    // Reads the setting anew at each call, so a later load sees the current code.
    TranslationManager::setUserLanguageSource([] { return SettingsManager::Settings().UIProperties->UserLanguage; });
}

LanguageStateValues LanguageSettingsBridge::stateValuesFrom(const AppSettings& settings, int scaleX)
{
    // A settings section that is absent leaves its fields at the defaults of LanguageStateValues.
    LanguageStateValues values;
    values.ScaleX = scaleX;
    if (settings.UIProperties) {
        values.ShowInterface = settings.UIProperties->ShowInterface;
        values.Looping = settings.UIProperties->Looping;
        values.ShowBottomNavBar = settings.UIProperties->ShowBottomNavBar;
        values.ShowAltInterfaceButtons = settings.UIProperties->ShowAltInterfaceButtons;
        values.ShowHoverNavigationBar = settings.UIProperties->ShowHoverNavigationBar;
    }
    if (settings.Zoom) {
        values.ScrollEnabled = settings.Zoom->ScrollEnabled;
        values.CtrlZoom = settings.Zoom->CtrlZoom;
        values.IsUsingTouchPad = settings.Zoom->IsUsingTouchPad;
    }
    if (settings.Gallery)
        values.IsBottomGalleryShown = settings.Gallery->IsBottomGalleryShown;
    if (settings.Navigation)
        values.IsFileHistoryEnabled = settings.Navigation->IsFileHistoryEnabled;
    return values;
}

} // namespace mervane::core
