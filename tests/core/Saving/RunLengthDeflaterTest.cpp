// The run-length deflate coder: zlib inflates what it writes to the same bytes, for every kind of
// input, a part that is not the last ends between two blocks, it never writes beyond the room it is
// given, and it compresses as zlib's own run-length strategy does.
#include "core/Saving/Png/RunLengthDeflater.h"

#include "tests/core/Saving/SavingFixtures.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

#include <vector>

namespace mervane::test {
namespace {

using core::RunLengthDeflater;
using Bytes = std::vector<std::uint8_t>;

// Written into a buffer with a guard after the bound, which must stay untouched.
Bytes compressed(const Bytes& data, bool last)
{
    const std::size_t bound = RunLengthDeflater::bound(data.size());
    Bytes out(bound + 16, 0xA5);
    const std::size_t size = RunLengthDeflater::compress(data.data(), data.size(), last, out.data(), bound);
    EXPECT_LE(size, bound);
    EXPECT_EQ(Bytes(out.begin() + std::ptrdiff_t(bound), out.end()), Bytes(16, 0xA5));
    out.resize(size);
    return out;
}

Bytes zlibRunLength(const Bytes& data)
{
    z_stream stream {};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE);
    Bytes out(deflateBound(&stream, uLong(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Noise, flat stretches, runs of every length, two-valued data, and filtered-photo-like small
// differences.
Bytes sample(int kind, std::size_t size)
{
    QRandomGenerator random(std::uint32_t(kind) + 5);
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) {
        switch (kind) {
        case 0:
            data[i] = std::uint8_t(random.bounded(256));
            break;
        case 1:
            data[i] = 0;
            break;
        case 2:
            data[i] = std::uint8_t((i / (1 + i % 300)) & 1 ? 7 : 9);
            break;
        case 3:
            data[i] = std::uint8_t(random.bounded(2) * 200);
            break;
        default:
            data[i] = std::uint8_t(int(random.bounded(9)) - 4);
            break;
        }
    }
    return data;
}

TEST(RunLengthDeflater, ZlibInflatesEveryPartToItsBytes)
{
    for (int kind = 0; kind < 5; ++kind) {
        for (const std::size_t size : { std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3),
                 std::size_t(259), std::size_t(65536), std::size_t(65537), std::size_t(200000) }) {
            const Bytes data = sample(kind, size);
            for (const bool last : { false, true }) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << size << " bytes, last " << last);
                const Bytes deflated = compressed(data, last);
                const InflatedPart back = inflatedPart(deflated, size);
                ASSERT_EQ(back.result, last ? Z_STREAM_END : Z_OK);
                EXPECT_EQ(back.bytes, data);
                EXPECT_EQ(back.left, 0u);
                if (!last) {
                    EXPECT_TRUE(back.betweenBlocks);
                }
            }
        }
    }
}

TEST(RunLengthDeflater, GivesNothingWhenTheRoomIsTooSmall)
{
    for (int kind = 0; kind < 5; ++kind) {
        const Bytes data = sample(kind, 100000);
        const std::size_t needed = compressed(data, false).size();
        for (const std::size_t room : { std::size_t(0), std::size_t(3), needed / 2, needed - 1 }) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", room " << room << " of " << needed);
            Bytes out(room + 16, 0xA5);
            EXPECT_EQ(RunLengthDeflater::compress(data.data(), data.size(), false, out.data(), room), 0u);
            EXPECT_EQ(Bytes(out.begin() + std::ptrdiff_t(room), out.end()), Bytes(16, 0xA5));
        }
        Bytes exact(needed);
        EXPECT_EQ(RunLengthDeflater::compress(data.data(), data.size(), false, exact.data(), needed), needed);
    }
}

TEST(RunLengthDeflater, PartsJoinIntoOneStream)
{
    // Parts made on their own, one after another, are one deflate stream of all their bytes.
    Bytes all, joined;
    for (int kind = 0; kind < 5; ++kind) {
        const Bytes part = sample(kind, 70000 + std::size_t(kind) * 1000);
        all.insert(all.end(), part.begin(), part.end());
        const Bytes deflated = compressed(part, kind == 4);
        joined.insert(joined.end(), deflated.begin(), deflated.end());
    }
    const InflatedPart back = inflatedPart(joined, all.size());
    EXPECT_EQ(back.result, Z_STREAM_END);
    EXPECT_EQ(back.bytes, all);
}

TEST(RunLengthDeflater, CompressesAsZlibsRunLengthStrategy)
{
    for (int kind = 0; kind < 5; ++kind) {
        const Bytes data = sample(kind, 300000);
        const Bytes ours = compressed(data, true);
        const Bytes theirs = zlibRunLength(data);
        EXPECT_LE(double(ours.size()), double(theirs.size()) * 1.02 + 64) << "kind " << kind;
    }
}

} // namespace
} // namespace mervane::test
