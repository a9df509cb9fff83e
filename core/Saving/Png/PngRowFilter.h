// PNG's row filters for an encoder: of the five filter types the one whose filtered bytes, read as
// signed numbers, have the smallest sum of magnitudes (the first of equals), as libpng chooses, and
// the row filtered with it. Sixteen bytes at a time where the processor has vectors for it; the
// plain form, a byte at a time, gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace mervane::core {

class PngRowFilter
{
public:
    // Bytes every row and prior row must have readable before them, all zero: the left neighbours
    // of the first pixel.
    static constexpr std::size_t LeadingZeros = 16;

    // Filters `row` (rowBytes bytes; `prior` the unfiltered row above it, zeros above the first) with
    // `bytesPerPixel` bytes a pixel (1 to 8) into `out`: the filter type, then rowBytes bytes.
    static void filter(
        const std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes, int bytesPerPixel, std::uint8_t* out);
    static void filterPlain(
        const std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes, int bytesPerPixel, std::uint8_t* out);
    // The Paeth predictor of a byte from its left, upper and upper-left neighbours (filter type 4,
    // which a decoder adds back).
    static std::uint8_t paeth(int left, int up, int upLeft)
    {
        const int estimate = left + up - upLeft;
        const int toLeft = std::abs(estimate - left);
        const int toUp = std::abs(estimate - up);
        const int toUpLeft = std::abs(estimate - upLeft);
        if (toLeft <= toUp && toLeft <= toUpLeft)
            return std::uint8_t(left);
        return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
    }
};

} // namespace mervane::core
