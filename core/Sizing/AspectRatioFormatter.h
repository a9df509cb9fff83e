// Aspect ratios as the title and the image information show them.
#pragma once

#include <QString>

#include <cstdint>

namespace mervane::core {

class AspectRatioFormatter
{
public:
    // ", 4:3" for a ratio whose reduced sides are at most 48 by 18; empty otherwise or for a side
    // that is not positive.
    static QString FormatAspectRatio(std::int64_t width, std::int64_t height);

    // width / divisor ":" height / divisor with "(Square)", "(Landscape)" or "(Portrait)" in the
    // current language; the caller passes the greatest common divisor. Empty for a divisor of 0.
    static QString GetFormattedAspectRatio(std::int64_t divisor, std::int64_t width, std::int64_t height);

    static std::int64_t greatestCommonDivisor(std::int64_t a, std::int64_t b);
};

} // namespace mervane::core
