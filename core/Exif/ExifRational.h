// The two EXIF fraction types: RATIONAL (unsigned) and SRATIONAL (signed), each a 32-bit numerator
// over a 32-bit denominator, stored as written (never reduced on their own).
#pragma once

#include <cstdint>

namespace mervane::core {

struct ExifURational
{
    std::uint32_t Numerator = 0;
    std::uint32_t Denominator = 0;

    friend bool operator==(const ExifURational&, const ExifURational&) = default;
};

struct ExifSRational
{
    std::int32_t Numerator = 0;
    std::int32_t Denominator = 0;

    friend bool operator==(const ExifSRational&, const ExifSRational&) = default;
};

} // namespace mervane::core
