/*
 * Maps language keys to their names and back. Both directions come from LanguageKeys.def: it is
 * expanded into an array of names whose index is the key's numeric value, and the look-up map is
 * derived from that array. The order of the definitions must therefore match the values of
 * LanguageKey.
 */
#include "core/Localization/LanguageKey.h"

#include <QByteArray>

#include <array>
#include <unordered_map>

namespace mervane::core {

namespace {

constexpr std::array<std::string_view, kLanguageKeyCount> kKeyNames {
#define MERVANE_LANGUAGE_KEY(Key) std::string_view(#Key),
#define MERVANE_BOUND_LANGUAGE_KEY(Key, Property) std::string_view(#Key),
#include "core/Localization/LanguageKeys.def"
#undef MERVANE_LANGUAGE_KEY
#undef MERVANE_BOUND_LANGUAGE_KEY
};

// Built once on first use and shared by every read and look-up afterwards.
const std::unordered_map<std::string_view, LanguageKey>& keysByName()
{
    static const std::unordered_map<std::string_view, LanguageKey> map = [] {
        std::unordered_map<std::string_view, LanguageKey> m;
        // The map's keys are views of string literals, which live as long as the program, so no
        // name is copied.
        m.reserve(kLanguageKeyCount);
        for (std::size_t i = 0; i < kKeyNames.size(); ++i)
            m.emplace(kKeyNames[i], static_cast<LanguageKey>(i));
        return m;
    }();
    return map;
}

} // namespace

std::string_view languageKeyName(LanguageKey key)
{
    // A value outside the array makes at() throw std::out_of_range.
    return kKeyNames.at(static_cast<std::size_t>(key));
}

std::optional<LanguageKey> languageKeyFromName(std::string_view name)
{
    const auto& map = keysByName();
    const auto it = map.find(name);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

std::optional<LanguageKey> languageKeyFromName(QStringView name)
{
    // Key names are plain ASCII, so anything else cannot match.
    for (const QChar c : name) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    // Kept in a local because the view passed on points into its bytes.
    const QByteArray latin = name.toLatin1();
    return languageKeyFromName(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

} // namespace mervane::core
