/*
 * Builds tool-window titles by looking up a translated text and joining it to a suffix, and closes
 * windows on Escape through a flag shared with the main window's shortcuts.
 */
#include "ui/ToolWindows/GenericWindowHelper.h"

#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/LanguageKey.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QWindow>

namespace mervane::ui {

QString GenericWindowHelper::composeTitle(const QString& text, const QString& suffix)
{
    return text.isEmpty() ? suffix : text + suffix;
}

QString GenericWindowHelper::windowTitle(const QString& key, const QString& suffix)
{
    const auto record = core::TranslationManager::Translation();
    const auto languageKey = core::languageKeyFromName(QStringView(key));
    if (!record || !languageKey)
        return suffix;
    return composeTitle(record->textOrEmpty(*languageKey), suffix);
}

QString GenericWindowHelper::translatedTitle(const QString& key, const QString& suffix)
{
    return composeTitle(core::TranslationManager::GetTranslation(key), suffix);
}

QString GenericWindowHelper::aboutWindowTitle()
{
    // Without a loaded translation the text is empty, so the title is the suffix alone, or empty
    // for a Japanese interface.
    return aboutWindowTitleFor(core::TranslationManager::Translation()
            ? core::TranslationManager::Translation()->textOrEmpty(core::LanguageKey::About)
            : QString(),
        settings::ui().UserLanguage);
}

QString GenericWindowHelper::aboutWindowTitleFor(const QString& aboutText, const QString& userLanguage)
{
    // A prefix match: "ja" and "ja-JP" both give the bare text, without the suffix.
    if (userLanguage.startsWith(QLatin1String("ja")))
        return aboutText;
    return composeTitle(aboutText, QStringLiteral("  - Mervane"));
}

void GenericWindowHelper::closeOnEscape(QWindow* window)
{
    // Cleared before the close and even for a null window, so the release of the same key finds
    // the flag already off.
    core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(false);
    if (window)
        window->close();
}

bool GenericWindowHelper::closeOnEscapeRelease(QWindow* window)
{
    // closeOnEscape clears the flag tested here, so a second release returns false until the flag
    // is set again.
    if (!core::MainKeyboardShortcuts::IsEscapeCloseEnabled())
        return false;
    closeOnEscape(window);
    return true;
}

} // namespace mervane::ui
