// The UserLanguage tag's tests: which fixed texts (Chinese or English) a view picks, and which
// language file the language loading asks for.
#pragma once

#include <QString>

#include <optional>

namespace mervane::core {

// At least two characters and the first two are "zh" in any letter case; null counts as "en".
bool isChineseLanguageTag(const std::optional<QString>& userLanguage);

// "zh-CN" for a Chinese tag, "en" for every other tag, null included.
QString normalizedLanguageTag(const std::optional<QString>& userLanguage);

} // namespace mervane::core
