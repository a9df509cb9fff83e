/*
 * Fills the bindable texts from one language record and announces those that differ from before. A
 * refresh enters through UpdateLanguage or updateFrom, moves to the object's own thread if needed,
 * and runs applyRecord there, which passes text after text to assignText. The single comparison
 * and signal sit in assignText, which the generated setters use too.
 */
#include "core/Localization/TranslationViewModel.h"

#include "core/Localization/TranslationManager.h"

#include <QLocale>
#include <QThread>

namespace mervane::core {

namespace {

// A null record and a text the record lacks both give a null string, which assignText tells apart
// from an empty one.
QString textOf(const LanguageModel* record, LanguageKey key)
{
    if (!record)
        return QString();
    const auto& text = record->text(key);
    return text ? *text : QString();
}

// The first character as one code point, so that a surrogate pair is never split.
qsizetype firstCharacterLength(const QString& text)
{
    // Callers return early on empty text, since the result is at least 1 and first(1) needs a
    // character.
    return text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
}

} // namespace

TranslationViewModel::TranslationViewModel(QObject* parent)
    : QObject(parent)
{ }

void TranslationViewModel::UpdateLanguage()
{
    updateFrom(TranslationManager::Translation());
}

void TranslationViewModel::updateFrom(std::shared_ptr<const LanguageModel> record)
{
    if (QThread::currentThread() != thread()) {
        // The lambda holds its own shared_ptr, so the record outlives the wait in the event queue.
        QMetaObject::invokeMethod(
            this, [this, record] { applyRecord(record.get()); }, Qt::QueuedConnection);
        return;
    }
    applyRecord(record.get());
}

void TranslationViewModel::applyRecord(const LanguageModel* record)
{
#define MERVANE_LANGUAGE_KEY(Key)
// Each bound key in the table expands to one assignText call; the other keys expand to nothing.
#define MERVANE_BOUND_LANGUAGE_KEY(Key, Property)                                                                      \
    assignText(&TranslationViewModel::m_##Property, &TranslationViewModel::Property##Changed,                          \
        textOf(record, LanguageKey::Key));
#include "core/Localization/LanguageKeys.def"
#undef MERVANE_LANGUAGE_KEY
#undef MERVANE_BOUND_LANGUAGE_KEY

    const QString file = textOf(record, LanguageKey::File);
    setFile(withFirstCharacterUpper(file));
    setFiles(withFirstCharacterLower(file));
    setSelectFile(textOf(record, LanguageKey::OpenFileDialog));
    Q_EMIT LanguageApplied();
}

QString TranslationViewModel::withFirstCharacterUpper(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qsizetype n = firstCharacterLength(text);
    // The rest is cut from the original text, so a capital longer than its small letter shifts
    // nothing.
    return QLocale().toUpper(text.first(n)) + text.sliced(n);
}

QString TranslationViewModel::withFirstCharacterLower(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qsizetype n = firstCharacterLength(text);
    return QLocale().toLower(text.first(n)) + text.sliced(n);
}

void TranslationViewModel::assignText(TextMember member, ChangeSignal changed, const QString& text)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, member, changed, text] { assignText(member, changed, text); }, Qt::QueuedConnection);
        return;
    }
    QString& current = this->*member;
    // QString's == treats a null and an empty string alike; an absent text and an empty one differ here.
    if (current == text && current.isNull() == text.isNull())
        return;
    // Stored before the signal, so a slot that calls the getter reads the new text.
    current = text;
    Q_EMIT(this->*changed)();
}

} // namespace mervane::core
