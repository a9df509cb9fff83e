/*
 * Turns key gestures into text and text into key gestures. Parsing cuts the text into segments and
 * tries each as punctuation, key name, key number and modifier in turn; the first segment that
 * fits none of them ends the parse without a result. Both directions leave the names of keys to
 * KeyNames.
 */
#include "core/Keybindings/KeyGesture.h"

#include "core/Keybindings/KeyNames.h"

#include <QList>

namespace mervane::core {

namespace {

// Cuts at each "+" that does not begin a segment.
QList<QStringView> splitSegments(QStringView text)
{
    QList<QStringView> segments;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // In "Ctrl++" the "+" at index 4 cuts off "Ctrl" and moves start to 5; the "+" at index 5
        // equals start, so it stays and becomes the last segment.
        if (text[i] == u'+' && i != start) {
            segments.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    // After a trailing "+", or for an empty text, start equals the length, and the empty segment
    // added here makes parse fail.
    segments.append(text.sliced(start));
    return segments;
}

std::optional<Key> punctuationKey(QStringView segment)
{
    if (segment == u"+")
        return Key::OemPlus;
    if (segment == u"-")
        return Key::OemMinus;
    if (segment == u".")
        return Key::OemPeriod;
    if (segment == u",")
        return Key::OemComma;
    return std::nullopt;
}

std::optional<KeyModifiers> modifierSegment(QStringView segment)
{
    if (segment.compare(u"ctrl", Qt::CaseInsensitive) == 0)
        return KeyModifiers(KeyModifier::Control);
    if (segment.compare(u"cmd", Qt::CaseInsensitive) == 0 || segment.compare(u"win", Qt::CaseInsensitive) == 0
        || segment == u"\u2318")
        return KeyModifiers(KeyModifier::Meta);
    // The short spellings must be tested above, because toString writes "Ctrl" and "Cmd" and
    // modifierFromName knows neither.
    return KeyNames::modifierFromName(segment);
}

} // namespace

QString KeyGesture::toString() const
{
    QStringList parts;
    if (modifiers.testFlag(KeyModifier::Control))
        parts.append(QStringLiteral("Ctrl"));
    if (modifiers.testFlag(KeyModifier::Shift))
        parts.append(QStringLiteral("Shift"));
    if (modifiers.testFlag(KeyModifier::Alt))
        parts.append(QStringLiteral("Alt"));
    if (modifiers.testFlag(KeyModifier::Meta))
        parts.append(QStringLiteral("Cmd"));
    // Without the second condition a gesture with neither key nor modifier would be written as "",
    // which parse rejects.
    if (key != Key::None || parts.isEmpty())
        parts.append(KeyNames::name(key));
    return parts.join(u'+');
}

std::optional<KeyGesture> KeyGesture::parse(QStringView text)
{
    KeyGesture gesture;
    const QList<QStringView> segments = splitSegments(text);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QStringView segment = segments[i].trimmed();
        if (segment.isEmpty())
            return std::nullopt;
        std::optional<Key> key = punctuationKey(segment);
        if (!key)
            key = KeyNames::fromName(segment);
        if (!key)
            key = KeyNames::fromNumber(segment);
        const bool last = i == segments.size() - 1;
        if (key) {
            // A key before the last segment is accepted but dropped, so "A+S" gives S alone.
            if (last)
                gesture.key = *key;
            continue;
        }
        const std::optional<KeyModifiers> modifier = modifierSegment(segment);
        if (!modifier)
            return std::nullopt;
        gesture.modifiers |= *modifier;
    }
    return gesture;
}

} // namespace mervane::core
