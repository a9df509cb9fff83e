// A failure the batch log names in the user's language: the language file's key of its text, the
// English text for a language file without it, and the values put in for its %1 and %2 (a path, a
// count). what() is the English text.
#pragma once

#include "core/Localization/LanguageKey.h"

#include <QString>

#include <stdexcept>

namespace mervane::core {

class LanguageModel;

class BatchFailure : public std::runtime_error
{
public:
    BatchFailure(LanguageKey key, const char* english, QString first = {}, QString second = {});

    // The text in the record's language; the English one where the record (or its text) is absent.
    QString text(const LanguageModel* language) const;

    // A message of the log that is no failure (a note on a written file), in the same way.
    static QString message(
        const LanguageModel* language, LanguageKey key, const char* english, QString first = {}, QString second = {});

private:
    LanguageKey m_key;
    const char* m_english;
    QString m_first;
    QString m_second;
};

} // namespace mervane::core
