// The text keys of a language file and the look-up between a key and its name.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string_view>

namespace mervane::core {

// One enumerator per text key of a language file, in record order.
enum class LanguageKey : int {
#define MERVANE_LANGUAGE_KEY(Key) Key,
#define MERVANE_BOUND_LANGUAGE_KEY(Key, Property) Key,
#include "core/Localization/LanguageKeys.def"
#undef MERVANE_LANGUAGE_KEY
#undef MERVANE_BOUND_LANGUAGE_KEY
};

inline constexpr std::size_t kLanguageKeyCount = 0
#define MERVANE_LANGUAGE_KEY(Key) +1
#define MERVANE_BOUND_LANGUAGE_KEY(Key, Property) +1
#include "core/Localization/LanguageKeys.def"
#undef MERVANE_LANGUAGE_KEY
#undef MERVANE_BOUND_LANGUAGE_KEY
    ;

// The member name of a key in a language file (equal to the enumerator's name).
std::string_view languageKeyName(LanguageKey key);

// Exact, case-sensitive lookup of a member name; no key for any other spelling.
std::optional<LanguageKey> languageKeyFromName(std::string_view name);
std::optional<LanguageKey> languageKeyFromName(QStringView name);

} // namespace mervane::core
