// Parses the bytes of a language file into a language record.
#pragma once

#include "core/Localization/LanguageModel.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace mervane::core {

// Reads the text of a language file into a new LanguageModel: one JSON object whose members are matched to the
// keys exactly and case-sensitively; other members are skipped whatever their value; a key's value is a string
// (its text) or null (absent), anything else fails the whole read; the last of repeated members wins; one comma
// after the last member or element is accepted; comments are not; nesting is limited to 64 levels.
class LanguageSourceGenerationContext
{
public:
    // The one instance of the process, made on first use.
    static const LanguageSourceGenerationContext& Default();

    // Decodes the file's bytes (UTF-8 unless a UTF-8, UTF-16 or UTF-32 byte-order mark says otherwise; invalid
    // UTF-8 reads as U+FFFD) and parses them. Throws LanguageFileError; a failed read yields no record.
    std::shared_ptr<LanguageModel> readFile(const QByteArray& bytes) const;

    // Parses already decoded text. Throws LanguageFileError.
    std::shared_ptr<LanguageModel> readText(const QString& text) const;

    static QString decodeFileText(const QByteArray& bytes);

    static constexpr int kMaxDepth = 64;
};

} // namespace mervane::core
