/*
 * Turns one unfiltered row into a filter type byte followed by the filtered bytes. Each row is
 * passed over twice: the first pass adds up the magnitudes for the five types side by side, and
 * the second filters again with the winner, so no candidate rows are stored. The vector path
 * handles whole groups of sixteen bytes and gives the rest to the scalar helpers, which also serve
 * as the complete plain path. Both paths must agree byte for byte, so a change to one predictor
 * has to be made in the other too. Nothing is kept between calls.
 */
#include "core/Saving/Png/PngRowFilter.h"

#include <array>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mervane::core {
namespace {

constexpr int FilterTypes = 5;

// The difference is kept modulo 256, so 3 with a left neighbour of 5 gives 254. For the first bpp
// bytes the left and upper-left reads fall before the row's start, which is why the rows need
// their leading zeros.
std::uint8_t filtered(int type, const std::uint8_t* row, const std::uint8_t* prior, std::size_t i, int bpp)
{
    const int value = row[i];
    const int left = row[std::ptrdiff_t(i) - bpp];
    const int up = prior[i];
    switch (type) {
    case 1:
        return std::uint8_t(value - left);
    case 2:
        return std::uint8_t(value - up);
    case 3:
        return std::uint8_t(value - ((left + up) >> 1));
    case 4:
        return std::uint8_t(value - PngRowFilter::paeth(left, up, prior[std::ptrdiff_t(i) - bpp]));
    default:
        return std::uint8_t(value);
    }
}

// Reads the byte as signed: 254 stands for -2 and counts 2, while 128 counts 128.
int magnitude(std::uint8_t value)
{
    return value < 128 ? value : 256 - value;
}

// The sums of magnitudes of bytes [from, to) under each filter type.
void addSums(const std::uint8_t* row, const std::uint8_t* prior, std::size_t from, std::size_t to, int bpp,
    std::array<std::uint64_t, FilterTypes>& sums)
{
    for (std::size_t i = from; i < to; ++i) {
        for (int type = 0; type < FilterTypes; ++type)
            sums[std::size_t(type)] += std::uint64_t(magnitude(filtered(type, row, prior, i, bpp)));
    }
}

void writeFiltered(const std::uint8_t* row, const std::uint8_t* prior, std::size_t from, std::size_t to, int bpp,
    int type, std::uint8_t* out)
{
    for (std::size_t i = from; i < to; ++i)
        out[i] = filtered(type, row, prior, i, bpp);
}

int smallest(const std::array<std::uint64_t, FilterTypes>& sums)
{
    int best = 0;
    for (int type = 1; type < FilterTypes; ++type) {
        // The strict comparison keeps the lower type on a tie.
        if (sums[std::size_t(type)] < sums[std::size_t(best)])
            best = type;
    }
    return best;
}

#if defined(__SSE2__)

__m128i load(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Sums of the magnitudes of sixteen bytes, in the two halves of the result.
__m128i magnitudeSums(__m128i bytes)
{
    const __m128i zero = _mm_setzero_si128();
    // The unsigned minimum of a byte and its negation is its magnitude: 254 negates to 2, so 2 is
    // taken. The sum of differences from zero then adds each eight bytes into a 64-bit half.
    return _mm_sad_epu8(_mm_min_epu8(bytes, _mm_sub_epi8(zero, bytes)), zero);
}

__m128i floorAverage(__m128i a, __m128i b)
{
    // The instruction rounds up, so one is taken off where the lowest bits differ, that is, where
    // the sum is odd: 4 and 7 average to 6, corrected to 5.
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

__m128i absolute16(__m128i value)
{
    return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value));
}

// The Paeth predictor of eight samples held in 16-bit lanes.
__m128i paeth16(__m128i a, __m128i b, __m128i c)
{
    // With the estimate a + b - c, the distance to a is |b - c| and to b is |a - c|, hence the
    // crossed names below. For a = 10, b = 20, c = 12 the distances are 8, 2 and 6, so b is
    // chosen.
    const __m128i towardsB = _mm_sub_epi16(b, c);
    const __m128i towardsA = _mm_sub_epi16(a, c);
    const __m128i toC = absolute16(_mm_add_epi16(towardsB, towardsA));
    const __m128i toA = absolute16(towardsB);
    const __m128i toB = absolute16(towardsA);
    // Strict comparisons let a win ties, then b, as in the scalar predictor.
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(toA, toB), _mm_cmpgt_epi16(toA, toC));
    const __m128i takeC = _mm_cmpgt_epi16(toB, toC);
    const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(takeC, b), _mm_and_si128(takeC, c));
    return _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
}

__m128i paeth8(__m128i a, __m128i b, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    // Widened to 16 bits because the differences run from -510 to 510.
    const __m128i low = paeth16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high = paeth16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    // Each lane holds one of the input bytes, so the saturating pack changes nothing.
    return _mm_packus_epi16(low, high);
}

struct Neighbours
{
    __m128i value, left, up, upLeft;

    Neighbours(const std::uint8_t* row, const std::uint8_t* prior, std::size_t i, int bpp)
        : value(load(row + i))
        , left(load(row + i - std::size_t(bpp)))
        , up(load(prior + i))
        , upLeft(load(prior + i - std::size_t(bpp)))
    { }

    __m128i filtered(int type) const
    {
        switch (type) {
        case 1:
            return _mm_sub_epi8(value, left);
        case 2:
            return _mm_sub_epi8(value, up);
        case 3:
            return _mm_sub_epi8(value, floorAverage(left, up));
        case 4:
            return _mm_sub_epi8(value, paeth8(left, up, upLeft));
        default:
            return value;
        }
    }
};

std::uint64_t total(__m128i halves)
{
    alignas(16) std::uint64_t parts[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), halves);
    return parts[0] + parts[1];
}

#endif

} // namespace

void PngRowFilter::filterPlain(
    const std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes, int bpp, std::uint8_t* out)
{
    std::array<std::uint64_t, FilterTypes> sums {};
    addSums(row, prior, 0, rowBytes, bpp, sums);
    const int type = smallest(sums);
    out[0] = std::uint8_t(type);
    writeFiltered(row, prior, 0, rowBytes, bpp, type, out + 1);
}

void PngRowFilter::filter(
    const std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes, int bpp, std::uint8_t* out)
{
#if defined(__SSE2__)
    // Rounded down to a multiple of sixteen so that no load passes the row's end: of 100 bytes, 96
    // go through vectors and 4 through the scalar code.
    const std::size_t whole = rowBytes & ~std::size_t(15);
    __m128i none = _mm_setzero_si128(), sub = none, up = none, average = none, paeth = none;
    for (std::size_t i = 0; i < whole; i += 16) {
        const Neighbours n(row, prior, i, bpp);
        none = _mm_add_epi64(none, magnitudeSums(n.value));
        sub = _mm_add_epi64(sub, magnitudeSums(n.filtered(1)));
        up = _mm_add_epi64(up, magnitudeSums(n.filtered(2)));
        average = _mm_add_epi64(average, magnitudeSums(n.filtered(3)));
        paeth = _mm_add_epi64(paeth, magnitudeSums(n.filtered(4)));
    }
    // The order must follow the filter type numbers, as the index of the smallest sum is written
    // out as the type.
    std::array<std::uint64_t, FilterTypes> sums { total(none), total(sub), total(up), total(average), total(paeth) };
    addSums(row, prior, whole, rowBytes, bpp, sums);
    const int type = smallest(sums);
    out[0] = std::uint8_t(type);
    std::uint8_t* bytes = out + 1;
    // Neighbours come from the unfiltered rows, never from the output, so out must not overlap
    // them.
    for (std::size_t i = 0; i < whole; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), Neighbours(row, prior, i, bpp).filtered(type));
    writeFiltered(row, prior, whole, rowBytes, bpp, type, bytes);
#else
    filterPlain(row, prior, rowBytes, bpp, out);
#endif
}

} // namespace mervane::core
