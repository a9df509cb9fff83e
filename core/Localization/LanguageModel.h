// The texts of one language file, one optional text per key.
#pragma once

#include "core/Localization/LanguageKey.h"

#include <QString>

#include <array>
#include <optional>

namespace mervane::core {

// The texts of one language file: one text per key, each present or absent. A new record has every text
// absent. Only the language-file reader fills a record; once handed over it is never changed.
class LanguageModel
{
public:
    LanguageModel() = default;

    const std::optional<QString>& text(LanguageKey key) const { return m_texts[index(key)]; }
    void setText(LanguageKey key, std::optional<QString> text) { m_texts[index(key)] = std::move(text); }

    // The text, or the empty text when absent: the form that code showing a text straight from the record needs.
    QString textOrEmpty(LanguageKey key) const { return m_texts[index(key)].value_or(QString()); }

    // One read accessor per key, named like the key.
#define MERVANE_LANGUAGE_KEY(Key)                                                                                      \
    const std::optional<QString>& Key() const                                                                          \
    {                                                                                                                  \
        return text(LanguageKey::Key);                                                                                 \
    }
#define MERVANE_BOUND_LANGUAGE_KEY(Key, Property) MERVANE_LANGUAGE_KEY(Key)
#include "core/Localization/LanguageKeys.def"
#undef MERVANE_LANGUAGE_KEY
#undef MERVANE_BOUND_LANGUAGE_KEY

private:
    static std::size_t index(LanguageKey key)
    {
        return static_cast<std::size_t>(key);
    }

    std::array<std::optional<QString>, kLanguageKeyCount> m_texts;
};

} // namespace mervane::core
