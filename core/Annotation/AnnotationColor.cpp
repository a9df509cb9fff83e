/*
 * Reads colour texts and rewrites them for the editor and for the imaging library. The parser is
 * the base of both checks: they trim the text, let it decide whether a colour is there, and differ
 * in what they hand back. The two functions for the imaging library work on the characters
 * themselves and move the alpha from the front to the end. Nothing is kept between calls.
 */
#include "core/Annotation/AnnotationColor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mervane::core {
namespace {

std::optional<int> hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return int(u - '0');
    if (u >= 'a' && u <= 'f')
        return int(u - 'a' + 10);
    if (u >= 'A' && u <= 'F')
        return int(u - 'A' + 10);
    return std::nullopt;
}

// The digits after the "#" as 4-bit nibbles, or none when any is not hex.
std::optional<std::vector<int>> nibbles(const QString& digits)
{
    // A lone "#" gives an empty list rather than none; the caller's switch on the length then
    // rejects it.
    std::vector<int> out;
    out.reserve(std::size_t(digits.size()));
    for (const QChar c : digits) {
        const std::optional<int> value = hexDigit(c);
        if (!value)
            return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

} // namespace

std::optional<QColor> AnnotationColor::parse(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(u'#')) {
        const std::optional<std::vector<int>> n = nibbles(text.mid(1));
        if (!n)
            return std::nullopt;
        const std::vector<int>& v = *n;
        switch (v.size()) {
        case 3:
            // Multiplying by 17 doubles the digit, as 8 becomes 0x88 = 136 and F becomes 255.
            return QColor(v[0] * 17, v[1] * 17, v[2] * 17);
        case 4:
            return QColor(v[1] * 17, v[2] * 17, v[3] * 17, v[0] * 17);
        case 6:
            return QColor(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
        case 8:
            return QColor(v[2] * 16 + v[3], v[4] * 16 + v[5], v[6] * 16 + v[7], v[0] * 16 + v[1]);
        default:
            return std::nullopt;
        }
    }
    // Colour names: letters only, in any case.
    for (const QChar c : text) {
        // isLetter also accepts letters beyond ASCII, hence the separate limit.
        if (c.unicode() > 0x7f || !c.isLetter())
            return std::nullopt;
    }
    const QString name = text.toLower();
    if (!QColor::isValidColorName(name))
        return std::nullopt;
    return QColor::fromString(name);
}

bool AnnotationColor::TryNormalizeColor(const QString& text, QString& normalized)
{
    normalized = text.trimmed();
    // Only the length is tested here, so a name of 7 or 9 letters can pass as well.
    if (normalized.size() != 7 && normalized.size() != 9)
        return false;
    return parse(normalized).has_value();
}

bool AnnotationColor::TryNormalizeMosaicColor(const QString& text, QString& normalized)
{
    // Cleared first so that every failure leaves it empty; `text` must therefore not be the same
    // object as `normalized`.
    normalized.clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const std::optional<QColor> colour = parse(trimmed);
    if (!colour)
        return false;
    normalized = argbText(*colour);
    return true;
}

QString AnnotationColor::argbText(const QColor& colour)
{
    return QStringLiteral("#%1%2%3%4")
        .arg(colour.alpha(), 2, 16, QLatin1Char('0'))
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString AnnotationColor::magickColorText(const QString& text)
{
    // "#80FF0000" becomes "#FF000080". Only the length and the "#" are tested, not the digits.
    if (text.size() == 9 && text.startsWith(u'#'))
        return u'#' + text.mid(3) + text.mid(1, 2);
    return text;
}

std::optional<QString> AnnotationColor::overlayColorText(const QString& text, int strength)
{
    const int s = std::clamp(strength, 0, 100);
    QString rest = text.startsWith(u'#') ? text.mid(1) : text;
    int alpha = 255;
    if (rest.size() == 8) {
        const std::optional<int> high = hexDigit(rest[0]);
        const std::optional<int> low = hexDigit(rest[1]);
        if (!high || !low)
            return std::nullopt;
        alpha = *high * 16 + *low;
        rest = rest.mid(2);
    }
    // Both factors are limited, so the result stays within 0..255 and fits two hex digits.
    // "#FF0000" at 30 gives 76.5, rounded to 76, and so "#FF00004C".
    const int opacity = int(std::nearbyint(double(alpha) * s / 100.0)); // default rounding: ties to even
    return u'#' + rest + QStringLiteral("%1").arg(opacity, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace mervane::core
