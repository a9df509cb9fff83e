/*
 * Rewrites lengths with units as pixel numbers in one pass over the raw text and copies all else
 * unchanged. The document walk branches on what follows each "<": comments, CDATA, declarations
 * and end tags are copied whole, while start tags have their attribute values converted. Style
 * attributes and the content of style elements go through the CSS walk, other values through the
 * plain one, and both rely on the same length matcher. The helpers take a position and return the
 * next one, and nothing is kept between calls. Broken markup raises no error: an unclosed part
 * runs to the end of the text.
 */
#include "core/Imaging/SvgUnitConverter.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace mervane::core {

namespace {

// A unit's spelling and the pixels that one of it makes at 96 to the inch: a point is 96/72, a
// centimetre 96/2.54. px is not among the units, so "10px" stays as written.
struct Unit
{
    QLatin1StringView name;
    double pixels;
};

// Longer spellings first so that "rem" is not read as "r" + "em".
constexpr std::array<Unit, 7> kUnits {
    Unit { QLatin1StringView("rem"), 16.0 },
    Unit { QLatin1StringView("em"), 16.0 },
    Unit { QLatin1StringView("pt"), 1.3333333333333333 },
    Unit { QLatin1StringView("pc"), 16.0 },
    Unit { QLatin1StringView("in"), 96.0 },
    Unit { QLatin1StringView("cm"), 37.79527559055118 },
    Unit { QLatin1StringView("mm"), 3.7795275590551176 },
};

// Attributes whose values are names, references or text rather than lengths.
constexpr std::array<QLatin1StringView, 15> kUntouchedAttributes {
    QLatin1StringView("id"),
    QLatin1StringView("class"),
    QLatin1StringView("href"),
    QLatin1StringView("lang"),
    QLatin1StringView("space"),
    QLatin1StringView("base"),
    QLatin1StringView("xmlns"),
    QLatin1StringView("font-family"),
    QLatin1StringView("requiredFeatures"),
    QLatin1StringView("requiredExtensions"),
    QLatin1StringView("systemLanguage"),
    QLatin1StringView("name"),
    QLatin1StringView("type"),
    QLatin1StringView("target"),
    QLatin1StringView("role"),
};

// ASCII only, since std::from_chars reads no digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Characters that glue a number or unit to a word, so that no length stands there.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u'#';
}

// The pixel text for the length that starts at `pos`, and its end; nullopt when none starts there.
std::optional<std::pair<QString, qsizetype>> matchLength(QStringView text, qsizetype pos)
{
    // Also keeps the tail of a rejected number from matching when the caller moves on by one
    // character: in "1e2em" the 2 follows a letter, so the whole stays unchanged.
    if (pos > 0 && isWordChar(text[pos - 1]))
        return std::nullopt;
    const qsizetype n = text.size();
    qsizetype i = pos;
    if (i < n && text[i] == u'-')
        ++i;
    const qsizetype numberStart = i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    // The point belongs to the number only with a digit after it: "-.5em" gives -8.00, while
    // "5.em" is left alone.
    if (i < n && text[i] == u'.' && i + 1 < n && isAsciiDigit(text[i + 1])) {
        ++i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
    }
    if (i == numberStart)
        return std::nullopt;
    const qsizetype numberEnd = i;
    for (const Unit& unit : kUnits) {
        const qsizetype unitEnd = numberEnd + unit.name.size();
        if (unitEnd > n || text.mid(numberEnd, unit.name.size()).compare(unit.name, Qt::CaseInsensitive) != 0)
            continue;
        // As in "2inch". Giving up at once is right because no spelling in the table begins
        // another, so no later entry could match.
        if (unitEnd < n && isWordChar(text[unitEnd]))
            return std::nullopt;
        // Starts at pos, not numberStart, to keep the minus sign.
        const std::string number = text.mid(pos, numberEnd - pos).toLatin1().toStdString();
        double value = 0;
        // from_chars ignores the locale, so the decimal separator is a point everywhere. A number
        // out of double's range fails here and its text stays as it was.
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
        if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size())
            return std::nullopt;
        // The largest finite double has 309 digits before the point; with sign, point and two
        // decimals that makes 313 characters.
        std::array<char, 400> buffer {};
        const auto written = std::to_chars(
            buffer.data(), buffer.data() + buffer.size(), value * unit.pixels, std::chars_format::fixed, 2);
        if (written.ec != std::errc())
            return std::nullopt;
        return std::pair { QString::fromLatin1(buffer.data(), written.ptr - buffer.data()), unitEnd };
    }
    return std::nullopt;
}

// A cheap test before matchLength. A plus sign is not included: it is copied, and the digits after
// it match by themselves, so "+5em" becomes "+80.00".
bool startsLength(QChar c)
{
    return c == u'-' || c == u'.' || isAsciiDigit(c);
}

// Appends the text up to and including `terminator` (or to the end); returns the new position.
qsizetype copyThrough(QStringView text, qsizetype pos, QStringView terminator, QString& out)
{
    const qsizetype found = text.indexOf(terminator, pos);
    const qsizetype end = found < 0 ? text.size() : found + terminator.size();
    out += text.mid(pos, end - pos);
    return end;
}

// The prefixes are compared with the full name and by case, the table with the part after the
// colon in any case, so "href" also covers "xlink:href". An id such as "2in" must survive, or
// references to it would no longer find it.
bool isUntouchedAttribute(QStringView name)
{
    if (name.startsWith(QLatin1StringView("xmlns")) || name.startsWith(QLatin1StringView("data-"))
        || name.startsWith(QLatin1StringView("aria-")) || name.startsWith(QLatin1StringView("on")))
        return true;
    const qsizetype colon = name.lastIndexOf(u':');
    const QStringView local = colon < 0 ? name : name.mid(colon + 1);
    for (QLatin1StringView untouched : kUntouchedAttributes) {
        if (local.compare(untouched, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringView localName(QStringView name)
{
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// Looser than XML's own rule: whatever is no delimiter counts as part of a name, so odd characters
// are copied and not rejected.
bool isNameChar(QChar c)
{
    return !c.isSpace() && c != u'>' && c != u'/' && c != u'=' && c != u'<';
}

// Copies a start tag from `pos` (at "<"), converting its attribute values. Returns the position after
// the tag; `name` receives the element name and `selfClosing` whether it ends with "/>".
qsizetype convertStartTag(QStringView text, qsizetype pos, QString& out, QStringView& name, bool& selfClosing)
{
    const qsizetype n = text.size();
    qsizetype i = pos + 1;
    while (i < n && isNameChar(text[i]))
        ++i;
    // A view into text, so it is valid only as long as the caller's document is.
    name = text.mid(pos + 1, i - pos - 1);
    out += text.mid(pos, i - pos);
    selfClosing = false;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'>') {
            out += c;
            return i + 1;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'>') {
            selfClosing = true;
            out += QLatin1StringView("/>");
            return i + 2;
        }
        // Spaces, a lone "/" and stray signs are copied singly. Since a name takes at least one
        // character, each turn of the loop moves forward.
        if (!isNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < n && isNameChar(text[i]))
            ++i;
        const QStringView attribute = text.mid(nameStart, i - nameStart);
        out += attribute;
        qsizetype j = i;
        while (j < n && text[j].isSpace())
            ++j;
        // An attribute without a value: i still stands right after the name, so the loop copies
        // the skipped spaces itself.
        if (j >= n || text[j] != u'=')
            continue;
        ++j;
        while (j < n && text[j].isSpace())
            ++j;
        out += text.mid(i, j - i);
        i = j;
        if (i >= n)
            break;
        qsizetype valueStart = i;
        qsizetype valueEnd = i;
        qsizetype after = i;
        const QChar quote = text[i];
        // A quoted value may hold ">", so its end is the matching quote and not the end of the
        // tag. Without a closing quote it takes the rest of the text.
        if (quote == u'"' || quote == u'\'') {
            valueStart = i + 1;
            const qsizetype close = text.indexOf(quote, valueStart);
            valueEnd = close < 0 ? n : close;
            after = close < 0 ? n : close + 1;
        } else {
            while (valueEnd < n && !text[valueEnd].isSpace() && text[valueEnd] != u'>')
                ++valueEnd;
            after = valueEnd;
        }
        const QStringView value = text.mid(valueStart, valueEnd - valueStart);
        out += text.mid(i, valueStart - i);
        // A style attribute is the inside of a CSS block already, hence the declaration-list mode.
        if (localName(attribute).compare(QLatin1StringView("style"), Qt::CaseInsensitive) == 0)
            out += SvgUnitConverter::convertCss(value, true);
        else if (isUntouchedAttribute(attribute))
            out += value;
        else
            out += SvgUnitConverter::convertValue(value);
        // The closing quote; empty when the value had no quotes or was never closed.
        out += text.mid(valueEnd, after - valueEnd);
        i = after;
    }
    return n;
}

// The end of a "<!…>" declaration, skipping quoted parts and an internal subset in brackets.
qsizetype declarationEnd(QStringView text, qsizetype pos)
{
    // A DOCTYPE's internal subset holds declarations with their own ">", which must not end the
    // outer one. The caller copies all of it, so lengths inside entity values stay unconverted.
    int brackets = 0;
    QChar quote;
    for (qsizetype i = pos + 2; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++brackets;
        } else if (c == u']') {
            --brackets;
        } else if (c == u'>' && brackets <= 0) {
            return i + 1;
        }
    }
    return text.size();
}

// Where the content of a style element named `name` ends (at its end tag, or the end of the text).
qsizetype styleContentEnd(QStringView text, qsizetype pos, QStringView name)
{
    // Built from the name as written, prefix included, so "svg:style" ends only at "</svg:style".
    const QString endTag = QLatin1StringView("</") + name.toString();
    qsizetype from = pos;
    while (true) {
        const qsizetype found = text.indexOf(endTag, from, Qt::CaseInsensitive);
        if (found < 0)
            return text.size();
        const qsizetype after = found + endTag.size();
        // The name has to end here: "</styles" does not close "style", and the search goes on
        // behind it. The result points at the end tag, which convertDocument then copies.
        if (after >= text.size() || !isNameChar(text[after]))
            return found;
        from = after;
    }
}

} // namespace

QString SvgUnitConverter::convertValue(QStringView value)
{
    QString out;
    out.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        if (startsLength(value[i])) {
            // The matcher gets the whole value and an index, not a slice, because it looks at the
            // character before. "10 2em 5%" becomes "10 32.00 5%".
            if (const auto match = matchLength(value, i)) {
                out += match->first;
                i = match->second;
                continue;
            }
        }
        out += value[i];
        ++i;
    }
    return out;
}

QString SvgUnitConverter::convertCss(QStringView css, bool declarationList)
{
    // Only the markers themselves are copied as they stand; the CSS between them is still
    // converted, unlike the inside of a CSS comment.
    static const std::array<QLatin1StringView, 4> verbatimMarkers {
        QLatin1StringView("<![CDATA["),
        QLatin1StringView("]]>"),
        QLatin1StringView("<!--"),
        QLatin1StringView("-->"),
    };
    QString out;
    out.reserve(css.size());
    // Depth tells a declaration's colon from a selector's. In "a:hover{width:2em}" the first colon
    // is at depth 0 and ignored, the second opens a value and gives 32.00. A media query such as
    // "(min-width:20em)" outside any block is therefore kept. A declaration list has no braces
    // around it and starts at 1.
    int depth = declarationList ? 1 : 0;
    bool inValue = false;
    const qsizetype n = css.size();
    qsizetype i = 0;
    while (i < n) {
        const QStringView rest = css.mid(i);
        if (rest.startsWith(QLatin1StringView("/*"))) {
            i = copyThrough(css, i, u"*/", out);
            continue;
        }
        bool marker = false;
        for (QLatin1StringView verbatim : verbatimMarkers) {
            if (rest.startsWith(verbatim)) {
                out += verbatim;
                i += verbatim.size();
                marker = true;
                break;
            }
        }
        if (marker)
            continue;
        const QChar c = css[i];
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && css[j] != c) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string. This can step past the end, which the min below corrects.
                j += css[j] == u'\\' ? 2 : 1;
            }
            const qsizetype end = std::min(n, j + 1);
            out += css.mid(i, end - i);
            i = end;
            continue;
        }
        // An address may contain something that reads like a length, so it is copied up to its
        // bracket.
        if (rest.startsWith(QLatin1StringView("url("), Qt::CaseInsensitive) && (i == 0 || !isWordChar(css[i - 1]))) {
            i = copyThrough(css, i, u")", out);
            continue;
        }
        if (c == u'{') {
            ++depth;
            // Inside a nested block a selector's colon has set inValue by now; the brace clears it
            // before the first property name.
            inValue = false;
        } else if (c == u'}') {
            // Never below the starting depth, so a surplus "}" cannot switch off conversion in a
            // declaration list.
            depth = std::max(declarationList ? 1 : 0, depth - 1);
            inValue = false;
        } else if (c == u';') {
            inValue = false;
        } else if (c == u':' && depth > 0) {
            inValue = true;
        } else if (inValue && startsLength(c)) {
            if (const auto match = matchLength(css, i)) {
                out += match->first;
                i = match->second;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString SvgUnitConverter::convertDocument(QStringView document)
{
    QString out;
    // Converted text tends to grow ("1em" becomes "16.00"); the extra eighth only saves
    // reallocations.
    out.reserve(document.size() + document.size() / 8);
    const qsizetype n = document.size();
    qsizetype i = 0;
    while (i < n) {
        if (document[i] != u'<') {
            // Element text is never changed.
            const qsizetype next = document.indexOf(u'<', i);
            const qsizetype end = next < 0 ? n : next;
            out += document.mid(i, end - i);
            i = end;
            continue;
        }
        const QStringView rest = document.mid(i);
        // Comments and CDATA must be tested before the general "<!", which would end them by the
        // rules for declarations.
        if (rest.startsWith(QLatin1StringView("<!--"))) {
            i = copyThrough(document, i, u"-->", out);
        } else if (rest.startsWith(QLatin1StringView("<![CDATA["))) {
            i = copyThrough(document, i, u"]]>", out);
        } else if (rest.startsWith(QLatin1StringView("<?"))) {
            i = copyThrough(document, i, u"?>", out);
        } else if (rest.startsWith(QLatin1StringView("<!"))) {
            const qsizetype end = declarationEnd(document, i);
            out += document.mid(i, end - i);
            i = end;
        } else if (rest.startsWith(QLatin1StringView("</"))) {
            i = copyThrough(document, i, u">", out);
        } else {
            QStringView name;
            bool selfClosing = false;
            i = convertStartTag(document, i, out, name, selfClosing);
            // A self-closing style element has no content; without this test the markup after it
            // would be read as CSS.
            if (!selfClosing && localName(name).compare(QLatin1StringView("style"), Qt::CaseInsensitive) == 0) {
                const qsizetype end = styleContentEnd(document, i, name);
                out += convertCss(document.mid(i, end - i), false);
                i = end;
            }
        }
    }
    return out;
}

} // namespace mervane::core
