/*
 * Each function makes one left-to-right pass and keeps no state between calls. MnemonicIndex steps
 * over markers exactly as DisplayText does, so its result is a position in DisplayText's output.
 */
#include "AccessText.h"

namespace mervane::ui {

AccessText::AccessText(QObject* parent)
    : QObject(parent)
{ }

QString AccessText::ToMnemonic(const QString& accessText)
{
    QString result;
    result.reserve(accessText.size() + 2);
    bool marked = false;
    for (qsizetype i = 0; i < accessText.size(); ++i) {
        const QChar c = accessText.at(i);
        if (c == u'&') {
            result += QStringLiteral("&&");
        } else if (c == u'_' && i + 1 < accessText.size()) {
            // Consuming the next character here keeps the second underscore of "__" from being
            // read as a marker: "a__b" gives "a_b".
            const QChar next = accessText.at(++i);
            if (next == u'_') {
                result += u'_';
            } else if (next == u'&') {
                // The underscore is dropped and the key stays free for a later marker: "_&_x"
                // becomes "&&&x".
                result += QStringLiteral("&&");
            } else {
                // Only the first marker sets the key; later ones are plain text without the marker.
                if (!marked)
                    result += u'&';
                marked = true;
                result += next;
            }
        } else {
            result += c;
        }
    }
    return result;
}

QString AccessText::DisplayText(const QString& mnemonicText)
{
    QString result;
    result.reserve(mnemonicText.size());
    for (qsizetype i = 0; i < mnemonicText.size(); ++i) {
        const QChar c = mnemonicText.at(i);
        // A lone "&" at the end has nothing to mark and stays as text.
        if (c == u'&' && i + 1 < mnemonicText.size())
            result += mnemonicText.at(++i);
        else
            result += c;
    }
    return result;
}

int AccessText::MnemonicIndex(const QString& mnemonicText)
{
    int shown = 0;
    for (qsizetype i = 0; i < mnemonicText.size(); ++i) {
        if (mnemonicText.at(i) == u'&' && i + 1 < mnemonicText.size()) {
            ++i;
            // "&&" counts as one shown character: "A&&&B" returns 2.
            if (mnemonicText.at(i) != u'&')
                return shown;
        }
        ++shown;
    }
    return -1;
}

} // namespace mervane::ui
