#include "core/FileHandling/LinkFinder.h"

#include <array>

namespace mervane::core {

namespace {

// Word characters: letters, decimal digits, connector punctuation, non-spacing marks and the
// zero-width joiner and non-joiner. Tested per UTF-16 unit, so a surrogate is no word character.
bool isWordChar(QChar c)
{
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
    case QChar::Mark_NonSpacing:
        return true;
    default:
        return c.unicode() == 0x200C || c.unicode() == 0x200D;
    }
}

bool startsWithIgnoringAsciiCase(QStringView text, qsizetype at, QLatin1String prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t c = text[at + i].unicode();
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c - 'A' + 'a');
        if (c != char16_t(prefix[i].unicode()))
            return false;
    }
    return true;
}

// Length of the prefix that starts a link at position at, or 0.
qsizetype prefixLength(QStringView text, qsizetype at)
{
    static constexpr std::array<QLatin1String, 3> prefixes { QLatin1String("https://"), QLatin1String("http://"),
        QLatin1String("www.") };
    for (QLatin1String prefix : prefixes) {
        if (startsWithIgnoringAsciiCase(text, at, prefix))
            return prefix.size();
    }
    return 0;
}

bool isBoundary(QStringView text, qsizetype position)
{
    const bool before = position > 0 && isWordChar(text[position - 1]);
    const bool after = position < text.size() && isWordChar(text[position]);
    return before != after;
}

} // namespace

QString LinkFinder::GetURL(QStringView text)
{
    // The shortest link is a four-character prefix and one more character.
    for (qsizetype start = 0; start + 5 <= text.size(); ++start) {
        const char16_t first = text[start].unicode() | 0x20;
        if (first != 'h' && first != 'w')
            continue;
        if (start > 0 && isWordChar(text[start - 1]))
            continue;
        const qsizetype prefix = prefixLength(text, start);
        if (prefix == 0)
            continue;
        const qsizetype bodyStart = start + prefix;
        qsizetype runEnd = bodyStart;
        while (runEnd < text.size() && !text[runEnd].isSpace())
            ++runEnd;
        // Give back characters from the end until the link ends on a word boundary; at least one
        // character must follow the prefix.
        for (qsizetype end = runEnd; end > bodyStart; --end) {
            if (isBoundary(text, end))
                return text.mid(start, end - start).toString();
        }
    }
    return QString();
}

} // namespace mervane::core
