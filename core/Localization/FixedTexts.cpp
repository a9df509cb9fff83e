/*
 * Picks the English or Chinese UTF-8 text by the interface language, read at each call; without UI
 * settings the English one is taken.
 */
#include "core/Localization/FixedTexts.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/SettingsManager.h"

namespace mervane::core {

bool FixedTexts::chinese()
{
    const auto& ui = SettingsManager::Settings().UIProperties;
    return ui && isChineseLanguageTag(ui->UserLanguage);
}

QString FixedTexts::pick(const char* english, const char* chineseText)
{
    return chinese() ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
}

} // namespace mervane::core
