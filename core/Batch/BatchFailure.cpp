/*
 * The constructor fills the English text once for what(), while text() fills the translated one on
 * demand, so the language can be chosen after the throw.
 */
#include "core/Batch/BatchFailure.h"

#include "core/Localization/LanguageModel.h"

namespace mervane::core {
namespace {

QString filledIn(QString text, const QString& first, const QString& second)
{
    // Put in at once, so that a value holding "%2" stays as it is.
    if (text.contains(QLatin1String("%2")))
        return text.arg(first, second);
    return text.contains(QLatin1String("%1")) ? text.arg(first) : text;
}

} // namespace

// The base class is initialised first, so what() is filled from first and second before they are
// moved into the members. english is kept as a pointer and has to outlive the failure.
BatchFailure::BatchFailure(LanguageKey key, const char* english, QString first, QString second)
    : std::runtime_error(filledIn(QString::fromUtf8(english), first, second).toStdString())
    , m_key(key)
    , m_english(english)
    , m_first(std::move(first))
    , m_second(std::move(second))
{ }

QString BatchFailure::text(const LanguageModel* language) const
{
    return message(language, m_key, m_english, m_first, m_second);
}

QString BatchFailure::message(
    const LanguageModel* language, LanguageKey key, const char* english, QString first, QString second)
{
    const QString translated = language ? language->textOrEmpty(key) : QString();
    return filledIn(translated.isEmpty() ? QString::fromUtf8(english) : translated, first, second);
}

} // namespace mervane::core
