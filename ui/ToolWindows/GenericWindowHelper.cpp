#include "ui/ToolWindows/GenericWindowHelper.h"

#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Localization/LanguageKey.h"
#include "core/Localization/TranslationManager.h"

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

void GenericWindowHelper::closeOnEscape(QWindow* window)
{
    core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(false);
    if (window)
        window->close();
}

} // namespace mervane::ui
