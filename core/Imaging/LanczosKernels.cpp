/*
 * Resamples pictures in two fixed-point passes with weights worked out beforehand. fixedAxis turns
 * float weights into integers and pads each output's window to whole vector steps; filterRow
 * applies them across a row of bytes and leaves 16-bit values with extra fraction bits;
 * filterColumn sums several such rows into bytes. Both passes choose an AVX2, SSE2 or plain loop
 * at run time, and these loops round and saturate alike, so that the choice changes the speed and
 * not the pixels.
 */
#include "core/Imaging/LanczosKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MERVANE_LANCZOS_AVX2 1
#endif

namespace mervane::core {
namespace {

// A byte times a weight carries WeightBits fraction bits. The row pass shifts out all but RowBits
// of them, and the column pass, whose weights add WeightBits again, shifts out the whole sum of
// both. Changing one shift without the other scales the picture's brightness.
constexpr int kernelsRowShift = LanczosKernels::WeightBits - LanczosKernels::RowBits;
constexpr int kernelsColumnShift = LanczosKernels::WeightBits + LanczosKernels::RowBits;

// Adding half of the divisor before the shift rounds to nearest, with ties going up: were the
// shift 4, a sum of 24 would give (24 + 8) >> 4 = 2 and -24 would give -1. The clamp matches the
// saturation of packs_epi32 in the vector loops.
std::int16_t kernelsToRow(std::int32_t sum)
{
    return std::int16_t(std::clamp((sum + (1 << (kernelsRowShift - 1))) >> kernelsRowShift, -32768, 32767));
}

// Negative weights can take a sum below 0 or above 255 beside a hard edge; without the clamp the
// cast would wrap such a value to the opposite end of the range.
uchar kernelsToPixel(std::int32_t sum)
{
    return uchar(std::clamp((sum + (1 << (kernelsColumnShift - 1))) >> kernelsColumnShift, 0, 255));
}

#if defined(__SSE2__)

// Two neighbouring 16-bit weights as one 32-bit lane: what pmaddwd multiplies an (a, b) pair of
// 16-bit values by.
std::int32_t kernelsPair(const std::int16_t* weights)
{
    std::int32_t pair = 0;
    // Copied rather than read through a cast pointer, because the weights are only sure to be
    // aligned for 16 bits and are not std::int32_t objects.
    std::memcpy(&pair, weights, sizeof pair);
    return pair;
}

// The weights of rows k and k + 1 down; an odd last row is paired with itself at weight zero.
std::int32_t kernelsRowPair(const std::int16_t* weights, int k, int count)
{
    // The zero stands in for weights[count], which may lie past the end of the caller's array.
    const std::int16_t both[2] = { weights[k], k + 1 < count ? weights[k + 1] : std::int16_t(0) };
    return kernelsPair(both);
}

__m128i kernelsWeightPair(const std::int16_t* weights)
{
    return _mm_set1_epi32(kernelsPair(weights));
}

// Four channels: four pixels a step. Their bytes are interleaved by pixel pairs (b0 b1 g0 g1 ...),
// so that one pmaddwd sums two taps of every channel.
void kernelsPixelVector4(const uchar* source, const std::int16_t* weights, int taps, std::int16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = zero;
    // Each step loads four whole pixels and four weights, so taps has to be a multiple of 4 and
    // all of those pixels have to lie inside the row. filterRow checks for this before it chooses
    // a vector loop.
    for (int k = 0; k < taps; k += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + std::size_t(k) * 4));
        pixels = _mm_shuffle_epi32(pixels, _MM_SHUFFLE(3, 1, 2, 0)); // p0 p2 p1 p3
        pixels = _mm_unpacklo_epi8(pixels, _mm_srli_si128(pixels, 8)); // p0|p1, p2|p3 bytewise
        // The low half holds pixels k and k + 1, the high half k + 2 and k + 3, hence the second
        // weight pair at k + 2. Widening with zero keeps the bytes unsigned for the signed
        // multiply.
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), kernelsWeightPair(weights + k)));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), kernelsWeightPair(weights + k + 2)));
    }
    sum = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (kernelsRowShift - 1))), kernelsRowShift);
    // Saturates as kernelsToRow does, and stores just the four 16-bit channels of this output, so
    // nothing after them is overwritten.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(sum, sum));
}

void kernelsRowVector4(const uchar* row, const LanczosKernels::FixedAxis& across, std::int16_t* out)
{
    const int outputs = int(across.Start.size());
    for (int x = 0; x < outputs; ++x)
        kernelsPixelVector4(row + std::size_t(across.Start[std::size_t(x)]) * 4,
            across.Weights.data() + std::size_t(x) * std::size_t(across.Taps), across.Taps, out + std::size_t(x) * 4);
}

// One channel: eight taps a step, summed across the vector at the end.
void kernelsRowVector1(const uchar* row, const LanczosKernels::FixedAxis& across, std::int16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const int outputs = int(across.Start.size());
    const int taps = across.Taps;
    for (int x = 0; x < outputs; ++x) {
        const uchar* source = row + across.Start[std::size_t(x)];
        const std::int16_t* weights = across.Weights.data() + std::size_t(x) * std::size_t(taps);
        __m128i sum = zero;
        // Reads eight bytes and eight weights a step, so here taps has to be a multiple of 8.
        for (int k = 0; k < taps; k += 8) {
            const __m128i pixels
                = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + k)), zero);
            sum = _mm_add_epi32(
                sum, _mm_madd_epi16(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + k))));
        }
        // Folds the four partial sums into one: first lanes 2 and 3 are added onto 0 and 1, then
        // lane 1 onto lane 0, which is the one read out.
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
        out[x] = kernelsToRow(_mm_cvtsi128_si32(sum));
    }
}

// Eight values a step, rows taken in pairs (an odd last row paired with itself at weight zero).
// From value `from` on; returns where the plain form goes on.
int kernelsColumnVector(
    const std::int16_t* const* rows, const std::int16_t* weights, int count, int from, int length, uchar* out)
{
    const __m128i round = _mm_set1_epi32(1 << (kernelsColumnShift - 1));
    int i = from;
    for (; i + 8 <= length; i += 8) {
        __m128i low = _mm_setzero_si128();
        __m128i high = _mm_setzero_si128();
        for (int k = 0; k < count; k += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            // An odd last row has no partner, and rows[k + 1] would be read past the end of the
            // pointers; any readable row will do here, since its weight is zero.
            const __m128i b = k + 1 < count ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + i)) : a;
            const __m128i w = _mm_set1_epi32(kernelsRowPair(weights, k, count));
            low = _mm_add_epi32(low, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), w));
            high = _mm_add_epi32(high, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), w));
        }
        low = _mm_srai_epi32(_mm_add_epi32(low, round), kernelsColumnShift);
        high = _mm_srai_epi32(_mm_add_epi32(high, round), kernelsColumnShift);
        // Narrowing in two saturating steps, to 16 bits signed and then to 0..255, gives the same
        // result as the single clamp in kernelsToPixel. Packing low before high also restores the
        // order the unpacking split.
        const __m128i values = _mm_packs_epi32(low, high);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(values, values));
    }
    return i;
}

#endif

#if defined(MERVANE_LANCZOS_AVX2)

// The same arithmetic on 256-bit vectors, for processors that have AVX2 (asked at run time, so the
// program still runs on any x86-64): two outputs a step across, each in its own 128-bit lane.
__attribute__((target("avx2"))) void kernelsRowAvx4(
    const uchar* row, const LanczosKernels::FixedAxis& across, std::int16_t* out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i round = _mm256_set1_epi32(1 << (kernelsRowShift - 1));
    const int outputs = int(across.Start.size());
    const int taps = across.Taps;
    int x = 0;
    for (; x + 2 <= outputs; x += 2) {
        const uchar* first = row + std::size_t(across.Start[std::size_t(x)]) * 4;
        const uchar* second = row + std::size_t(across.Start[std::size_t(x) + 1]) * 4;
        const std::int16_t* weights = across.Weights.data() + std::size_t(x) * std::size_t(taps);
        __m256i sum = zero;
        for (int k = 0; k < taps; k += 4) {
            __m256i pixels = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + std::size_t(k) * 4))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + std::size_t(k) * 4)), 1);
            // The 256-bit shuffle, shift and unpack work within each 128-bit lane, so the two
            // outputs go through the steps of kernelsPixelVector4 side by side and never mix.
            pixels = _mm256_shuffle_epi32(pixels, _MM_SHUFFLE(3, 1, 2, 0));
            pixels = _mm256_unpacklo_epi8(pixels, _mm256_srli_si256(pixels, 8));
            // Each lane its own output's weights.
            const __m256i low = _mm256_inserti128_si256(
                _mm256_set1_epi32(kernelsPair(weights + k)), _mm_set1_epi32(kernelsPair(weights + taps + k)), 1);
            const __m256i high = _mm256_inserti128_si256(_mm256_set1_epi32(kernelsPair(weights + k + 2)),
                _mm_set1_epi32(kernelsPair(weights + taps + k + 2)), 1);
            sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_unpacklo_epi8(pixels, zero), low));
            sum = _mm256_add_epi32(sum, _mm256_madd_epi16(_mm256_unpackhi_epi8(pixels, zero), high));
        }
        sum = _mm256_srai_epi32(_mm256_add_epi32(sum, round), kernelsRowShift);
        const __m256i values = _mm256_packs_epi32(sum, sum);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + std::size_t(x) * 4), _mm256_castsi256_si128(values));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + std::size_t(x + 1) * 4), _mm256_extracti128_si256(values, 1));
    }
    if (x < outputs) // the last of an odd count, through the 128-bit form of the same sum
        kernelsPixelVector4(row + std::size_t(across.Start[std::size_t(x)]) * 4,
            across.Weights.data() + std::size_t(x) * std::size_t(taps), taps, out + std::size_t(x) * 4);
}

// Sixteen values a step down; the lanes' halves are put back in order before the store.
__attribute__((target("avx2"))) int kernelsColumnAvx(
    const std::int16_t* const* rows, const std::int16_t* weights, int count, int length, uchar* out)
{
    const __m256i round = _mm256_set1_epi32(1 << (kernelsColumnShift - 1));
    int i = 0;
    for (; i + 16 <= length; i += 16) {
        __m256i low = _mm256_setzero_si256();
        __m256i high = _mm256_setzero_si256();
        for (int k = 0; k < count; k += 2) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + i));
            const __m256i b = k + 1 < count ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k + 1] + i)) : a;
            const __m256i w = _mm256_set1_epi32(kernelsRowPair(weights, k, count));
            low = _mm256_add_epi32(low, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w));
            high = _mm256_add_epi32(high, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w));
        }
        low = _mm256_srai_epi32(_mm256_add_epi32(low, round), kernelsColumnShift);
        high = _mm256_srai_epi32(_mm256_add_epi32(high, round), kernelsColumnShift);
        const __m256i values = _mm256_packs_epi32(low, high); // 0-7 | 8-15, in order within each lane
        // The pack leaves the 64-bit quarters as 0-7, 0-7, 8-15, 8-15. Taking quarters 0 and 2
        // first brings the sixteen bytes together in the low half, which is what gets stored.
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(values, values), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
    }
    return i;
}

bool kernelsHaveAvx2()
{
    // Asked once and remembered, since filterRow and filterColumn come here on every call.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

#endif

void kernelsRowPlain(const uchar* row, int channels, const LanczosKernels::FixedAxis& across, std::int16_t* out)
{
    const int outputs = int(across.Start.size());
    for (int x = 0; x < outputs; ++x) {
        const uchar* source = row + std::size_t(across.Start[std::size_t(x)]) * std::size_t(channels);
        const std::int16_t* weights = across.Weights.data() + std::size_t(x) * std::size_t(across.Taps);
        // Goes by Count and not by Taps, so it stays within the source even where the padded
        // window is longer than the whole row.
        const int count = across.Count[std::size_t(x)];
        for (int c = 0; c < channels; ++c) {
            std::int32_t sum = 0;
            for (int k = 0; k < count; ++k)
                sum += std::int32_t(weights[k]) * source[k * channels + c];
            out[x * channels + c] = kernelsToRow(sum);
        }
    }
}

// Takes the values from `from` to the end: the tail a vector loop left over, or the whole row when
// from is 0.
void kernelsColumnPlainFrom(
    const std::int16_t* const* rows, const std::int16_t* weights, int count, int from, int length, uchar* out)
{
    for (int i = from; i < length; ++i) {
        std::int32_t sum = 0;
        for (int k = 0; k < count; ++k)
            sum += std::int32_t(weights[k]) * rows[k][i];
        out[i] = kernelsToPixel(sum);
    }
}

} // namespace

// Expects taps weights per output in weights, of which the first count[i] are used, for the source
// pixels from first[i] on. A multiple of 1 leaves the windows as they are; a larger one rounds
// their length up, so 6 taps with a multiple of 4 become (6 + 3) / 4 * 4 = 8.
LanczosKernels::FixedAxis LanczosKernels::fixedAxis(int sourceLength, int taps, const std::vector<int>& first,
    const std::vector<int>& count, const std::vector<float>& weights, int multiple)
{
    FixedAxis result;
    const std::size_t outputs = first.size();
    result.Taps = (taps + multiple - 1) / multiple * multiple;
    // False when the source is shorter than one padded window; filterRow then keeps to the plain
    // loop.
    result.Whole = sourceLength >= result.Taps;
    result.Start.resize(outputs);
    result.Count.resize(outputs);
    result.Weights.assign(outputs * std::size_t(result.Taps), 0);
    constexpr int one = 1 << WeightBits;
    for (std::size_t i = 0; i < outputs; ++i) {
        // A widened window ends inside the source: it starts earlier where it would not.
        const int start = multiple > 1 ? std::max(0, std::min(first[i], sourceLength - result.Taps)) : first[i];
        // Moving the start back must not move the weights off their pixels, so they are written
        // that much later. With a source of 100, 8 padded taps and first 95, start is 92 and the
        // weights begin at slot 3; slots 0 to 2 stay zero.
        std::int16_t* out = result.Weights.data() + i * std::size_t(result.Taps) + std::size_t(first[i] - start);
        int total = 0;
        int largest = 0;
        for (int k = 0; k < count[i]; ++k) {
            const long value = std::lround(double(weights[i * std::size_t(taps) + std::size_t(k)]) * one);
            out[k] = std::int16_t(std::clamp(value, -32768L, 32767L));
            total += out[k];
            // Compared by magnitude, and on a tie the earlier weight stays. The largest weight
            // takes the correction with the least relative change. Were one equal to 100, three
            // weights of a third would round to 33 each, and the first would become 34.
            if (std::abs(out[k]) > std::abs(out[largest]))
                largest = k;
        }
        // What rounding took or gave goes to the largest weight, so that the sum stays exactly one.
        out[largest] = std::int16_t(std::clamp(out[largest] + one - total, -32768, 32767));
        result.Start[i] = start;
        // A padded window counts its zero weights too, but stops at the end of the source.
        result.Count[i] = multiple > 1 ? std::min(result.Taps, sourceLength - start) : count[i];
    }
    return result;
}

LanczosKernels::Instructions LanczosKernels::best()
{
#if defined(MERVANE_LANCZOS_AVX2)
    if (kernelsHaveAvx2())
        return Instructions::Avx2;
#endif
#if defined(__SSE2__)
    return Instructions::Sse2;
#else
    return Instructions::Plain;
#endif
}

void LanczosKernels::filterRow(
    const uchar* row, int channels, const FixedAxis& across, std::int16_t* out, Instructions instructions)
{
    // Lowers a request the processor cannot meet to the best it can. This needs Instructions to be
    // declared in rising order, from Plain through Sse2 to Avx2.
    instructions = std::min(instructions, best());
#if defined(__SSE2__)
    // The vector loops read Taps pixels from each start whatever Count says, so a short source or
    // a tap count that is no whole number of steps goes to the plain loop. So do channel counts
    // other than 1 and 4.
    if (instructions != Instructions::Plain && across.Whole && across.Taps % rowMultiple(channels) == 0) {
#if defined(MERVANE_LANCZOS_AVX2)
        if (channels == 4 && instructions == Instructions::Avx2)
            return kernelsRowAvx4(row, across, out);
#endif
        if (channels == 4)
            return kernelsRowVector4(row, across, out);
        if (channels == 1)
            return kernelsRowVector1(row, across, out);
    }
#endif
    kernelsRowPlain(row, channels, across, out);
}

// Here length counts values, not pixels: a row of four-channel pixels has four times its width.
// Each of the count rows must hold at least that many.
void LanczosKernels::filterColumn(const std::int16_t* const* rows, const std::int16_t* weights, int count, int length,
    uchar* out, Instructions instructions)
{
    instructions = std::min(instructions, best());
    int done = 0;
#if defined(MERVANE_LANCZOS_AVX2)
    if (instructions == Instructions::Avx2)
        done = kernelsColumnAvx(rows, weights, count, length, out);
#endif
#if defined(__SSE2__)
    // Runs after the AVX2 loop as well and goes on where that stopped. For a length of 45, AVX2
    // does 32 values, this loop takes it to 40, and the plain loop does the last 5.
    if (instructions != Instructions::Plain)
        done = kernelsColumnVector(rows, weights, count, done, length, out);
#endif
    kernelsColumnPlainFrom(rows, weights, count, done, length, out);
}

} // namespace mervane::core
