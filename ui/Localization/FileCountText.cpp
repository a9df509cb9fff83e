/*
 * Puts a number and a file word together with one space between; text gathers the plural and the
 * language from process-wide state, while compose decides from its arguments alone.
 */
#include "ui/Localization/FileCountText.h"

#include "core/Localization/LanguageKey.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QLocale>

namespace mervane::ui {
namespace {

// Languages whose nouns do not change with the number: their Files text is a counting form.
bool hasSingular(const QString& language)
{
    switch (QLocale(language).language()) {
    case QLocale::Chinese:
    case QLocale::Japanese:
    case QLocale::Korean:
    case QLocale::Vietnamese:
    case QLocale::Thai:
    case QLocale::Lao:
    case QLocale::Burmese:
    case QLocale::Khmer:
    case QLocale::Indonesian:
    case QLocale::Malay:
        return false;
    default:
        return true;
    }
}

} // namespace

QString FileCountText::text(int count, const QString& singular)
{
    const auto record = core::TranslationManager::Translation();
    // No language record gives an empty plural, which compose replaces with the singular.
    const QString plural = record ? record->textOrEmpty(core::LanguageKey::Files) : QString();
    return compose(count, singular, plural, settings::ui().UserLanguage);
}

QString FileCountText::compose(qsizetype count, const QString& singular, const QString& plural, const QString& language)
{
    // Only exactly 1 can take the singular, so 0 reads like 3; in Japanese even 1 takes the
    // plural.
    const bool one = count == 1 && hasSingular(language);
    const QString& word = one || plural.isEmpty() ? singular : plural;
    const QString number = QString::number(count);
    // With both words empty the bare number remains, without a trailing space.
    return word.isEmpty() ? number : number + QLatin1Char(' ') + word;
}

} // namespace mervane::ui
