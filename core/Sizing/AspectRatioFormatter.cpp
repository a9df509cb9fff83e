/*
 * Writes width and height as a reduced ratio, either with its own Euclidean divisor or with one
 * the caller passes, and in the second case adds a translated word for the shape.
 */
#include "core/Sizing/AspectRatioFormatter.h"

#include "core/Localization/TranslationManager.h"

#include <cstdlib>

namespace mervane::core {

std::int64_t AspectRatioFormatter::greatestCommonDivisor(std::int64_t a, std::int64_t b)
{
    a = std::llabs(a);
    b = std::llabs(b);
    // For 1920 and 1080 the pairs run (1080, 840), (840, 240), (240, 120), (120, 0), which gives
    // 120. Two zeros give 0.
    while (b != 0) {
        const std::int64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

QString AspectRatioFormatter::FormatAspectRatio(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return {};
    const std::int64_t divisor = greatestCommonDivisor(width, height);
    const std::int64_t w = width / divisor;
    const std::int64_t h = height / divisor;
    // 1920 x 1080 becomes 16:9 and passes; 1000 x 999 has no common divisor but 1 and gives no
    // text.
    if (w > 48 || h > 18)
        return {};
    return QStringLiteral(", %1:%2").arg(w).arg(h);
}

QString AspectRatioFormatter::GetFormattedAspectRatio(std::int64_t divisor, std::int64_t width, std::int64_t height)
{
    if (divisor == 0)
        return {};
    const std::int64_t w = width / divisor;
    const std::int64_t h = height / divisor;
    const auto translation = TranslationManager::Translation();
    // Without a translation the word is empty and the brackets stay, as in "1:1 ()".
    const auto word = [&](LanguageKey key) { return translation ? translation->textOrEmpty(key) : QString(); };
    if (w == h)
        return QStringLiteral("%1:%1 (%2)").arg(w).arg(word(LanguageKey::Square));
    if (h < w)
        return QStringLiteral("%1:%2 (%3)").arg(w).arg(h).arg(word(LanguageKey::Landscape));
    return QStringLiteral("%1:%2 (%3)").arg(w).arg(h).arg(word(LanguageKey::Portrait));
}

} // namespace mervane::core
