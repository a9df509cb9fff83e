// The row filters of the PNG encoder: the vector form gives the bytes of the plain one, a decoder's
// reversal gives the row back, and the type chosen leaves the smallest sum of magnitudes.
#include "core/Saving/Png/PngRowFilter.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace mervane::test {
namespace {

using core::PngRowFilter;

// A row with the leading zeros the filters read before it.
struct PaddedRow
{
    // The buffer holds LeadingZeros zero bytes and then the row. The tests write through data(),
    // which skips the zeros, so a filter that reads left of the first pixel finds 0 there, as the
    // format requires.
    std::vector<std::uint8_t> bytes;

    explicit PaddedRow(std::size_t size)
        : bytes(PngRowFilter::LeadingZeros + size, 0)
    { }
    std::uint8_t* data() { return bytes.data() + PngRowFilter::LeadingZeros; }
};

// Plain ints are needed because p can run from -255 to 510. On equal distances a goes before b,
// and b before c: a = 10, b = 4, c = 6 gives p = 8 and distances 2, 4, 2, so the result is 10 and
// not 6.
int paethOf(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// What a decoder does with a filtered row.
std::vector<std::uint8_t> unfiltered(const std::uint8_t* line, const std::uint8_t* prior, std::size_t size, int bpp)
{
    std::vector<std::uint8_t> row(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The left neighbour comes from the bytes already restored, so the loop must run upwards.
        // The first bpp bytes have no left neighbour and take 0.
        const int a = i >= std::size_t(bpp) ? row[i - std::size_t(bpp)] : 0;
        const int b = prior[i];
        const int c = i >= std::size_t(bpp) ? prior[i - std::size_t(bpp)] : 0;
        const int predicted = line[0] == 1 ? a
            : line[0] == 2                 ? b
            : line[0] == 3                 ? (a + b) / 2
            : line[0] == 4                 ? paethOf(a, b, c)
                                           : 0;
        // The sum wraps at 256: a stored 3 with a prediction of 254 gives 1.
        row[i] = std::uint8_t(line[1 + i] + predicted);
    }
    return row;
}

// Reads each byte as a signed difference: 255 counts as 1, 128 as 128.
long magnitudeSum(const std::uint8_t* bytes, std::size_t size)
{
    long sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

TEST(PngRowFilter, TheVectorFormMatchesThePlainOneAndTheRowComesBack)
{
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator random(11);
    int typesSeen = 0;
    for (const int bpp : { 1, 2, 3, 4, 6, 8 }) {
        for (std::size_t size : { 1, 3, 15, 16, 17, 31, 48, 100, 257 }) {
            // Rounds up to whole pixels: 16 bytes at bpp 6 become 18.
            size = (size + std::size_t(bpp) - 1) / std::size_t(bpp) * std::size_t(bpp);
            // Noise, smooth ramps and flat stretches, so that each type wins somewhere.
            for (int kind = 0; kind < 4; ++kind) {
                PaddedRow prior(size), row(size);
                for (std::size_t i = 0; i < size; ++i) {
                    const auto noise = std::uint8_t(random.bounded(256));
                    // Outside kind 0 the prior row is a ramp that climbs by 3 a byte and wraps at
                    // 256. Kind 1 adds 0 to 3 to it, which suits a prediction from above; kind 2
                    // climbs by 5 a pixel, which suits one from the left.
                    prior.data()[i] = kind == 0 ? noise : std::uint8_t(i * 3 + 7 * kind);
                    row.data()[i] = kind == 0 ? std::uint8_t(random.bounded(256))
                        : kind == 1           ? std::uint8_t(prior.data()[i] + (noise & 3))
                        : kind == 2           ? std::uint8_t(i / std::size_t(bpp) * 5)
                                              : std::uint8_t(200 - i % 7);
                }
                // One byte more than the row, for the filter type in front.
                std::vector<std::uint8_t> fast(size + 1), plain(size + 1);
                PngRowFilter::filter(row.data(), prior.data(), size, bpp, fast.data());
                PngRowFilter::filterPlain(row.data(), prior.data(), size, bpp, plain.data());
                SCOPED_TRACE(testing::Message() << "bpp " << bpp << ", " << size << " bytes, kind " << kind);
                ASSERT_EQ(fast, plain);
                // Must hold before the shift below, which uses the type as a bit number.
                ASSERT_LE(int(fast[0]), 4);
                typesSeen |= 1 << fast[0];
                EXPECT_EQ(unfiltered(fast.data(), prior.data(), size, bpp),
                    std::vector<std::uint8_t>(row.data(), row.data() + size));
                // No other type gives a smaller sum.
                for (std::uint8_t type = 0; type <= 4; ++type) {
                    std::vector<std::uint8_t> other(size + 1);
                    other[0] = type;
                    for (std::size_t i = 0; i < size; ++i) {
                        // The neighbours are the row's unfiltered bytes, the same values a decoder
                        // has restored by then.
                        const int a = i >= std::size_t(bpp) ? row.data()[i - std::size_t(bpp)] : 0;
                        const int b = prior.data()[i];
                        const int c = i >= std::size_t(bpp) ? prior.data()[i - std::size_t(bpp)] : 0;
                        const int predicted = type == 1 ? a
                            : type == 2                 ? b
                            : type == 3                 ? (a + b) / 2
                            : type == 4                 ? paethOf(a, b, c)
                                                        : 0;
                        // A negative difference wraps: 3 - 5 is stored as 254, which magnitudeSum
                        // counts as 2.
                        other[1 + i] = std::uint8_t(row.data()[i] - predicted);
                    }
                    // The type byte is left out of both sums. Ties pass here; the next test
                    // settles them.
                    EXPECT_LE(magnitudeSum(fast.data() + 1, size), magnitudeSum(other.data() + 1, size));
                }
            }
        }
    }
    // One bit for each of the types 0 to 4. A missing bit means that the rows no longer exercise
    // that type.
    EXPECT_EQ(typesSeen, 0x1F) << "every filter type should win on some row";
}

TEST(PngRowFilter, EqualSumsKeepTheFirstType)
{
    // A zero row under a zero row: every type leaves zeros, and None comes first.
    PaddedRow prior(40), row(40);
    // Filled with 0xFF, so a zero found afterwards must have been written by the filter.
    std::vector<std::uint8_t> out(41, 0xFF);
    PngRowFilter::filter(row.data(), prior.data(), 40, 4, out.data());
    EXPECT_EQ(out, std::vector<std::uint8_t>(41, 0));
}

} // namespace
} // namespace mervane::test
