/*
 * Escapes text for the values of desktop entry files, splits list values back into items and
 * checks keys. escapeListItem builds on escapeString, and splitList undoes the escapes of both.
 * Text with control characters is refused rather than escaped, and no state is kept between calls.
 */
#include "core-linux/DesktopEntryText.h"

namespace mervane::platform {

bool DesktopEntryText::hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        // The line and paragraph separators have categories of their own, so testing for control
        // characters alone would let them through.
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

std::optional<QString> DesktopEntryText::escapeString(const QString& value)
{
    // A line break in the value would end its line and let the rest be read as another entry.
    if (hasControlCharacter(value))
        return std::nullopt;
    QString escaped;
    escaped.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            escaped.append(QStringLiteral("\\\\"));
        else if (i == 0 && c == u' ')
            // A reader drops the blanks after "=".
            escaped.append(QStringLiteral("\\s"));
        else
            escaped.append(c);
    }
    return escaped;
}

std::optional<QString> DesktopEntryText::escapeListItem(const QString& value)
{
    // Backslashes are doubled first; the other way round, the one put before a semicolon would be
    // doubled too. "a;b" becomes "a\;b".
    std::optional<QString> escaped = escapeString(value);
    if (escaped)
        escaped->replace(u';', QStringLiteral("\\;"));
    return escaped;
}

QStringList DesktopEntryText::splitList(const QString& value)
{
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // "a\;b;c" gives "a;b" and "c". A lone backslash at the very end is kept as it is.
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            if (next == u's')
                item.append(u' ');
            else if (next == u'n')
                item.append(u'\n');
            else if (next == u't')
                item.append(u'\t');
            else if (next == u'r')
                item.append(u'\r');
            else
                item.append(next);
        } else if (c == u';') {
            // Empty items are dropped, so "a;;b;" gives "a" and "b".
            if (!item.isEmpty())
                items.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    if (!item.isEmpty())
        items.append(item);
    return items;
}

bool DesktopEntryText::isValidKey(const QString& key)
{
    if (key.isEmpty() || key.trimmed() != key || hasControlCharacter(key))
        return false;
    // An equals sign would end the key early, and brackets mark group headers and locale suffixes
    // such as Name[de].
    return !key.contains(u'=') && !key.contains(u'[') && !key.contains(u']');
}

} // namespace mervane::platform
