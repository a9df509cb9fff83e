// The end of a whole deflate stream: for streams of every block kind (stored, fixed, dynamic; from
// libdeflate and zlib), the reopened stream inflates to the same bytes, ends between two blocks on a
// byte boundary, and another part can follow it in one stream; bytes that are no whole stream, or
// too little room, are refused and left as they were.
#include "core/Saving/Png/DeflateStreamEnd.h"

#include "tests/core/Saving/SavingFixtures.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <libdeflate.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace mervane::test {
namespace {

using core::DeflateStreamEnd;
using Bytes = std::vector<std::uint8_t>;

// The fixed seed gives the same noise on each run. Noise hardly compresses, which drives an
// encoder towards stored blocks.
Bytes randomStreamBytes(std::size_t size, quint32 seed)
{
    Bytes bytes(size);
    QRandomGenerator random(seed);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(random.bounded(256));
    return bytes;
}

// Words from a small vocabulary: matches at many distances.
Bytes wordStreamBytes(std::size_t size)
{
    static const char* words[] = { "picture ", "band ", "deflate ", "row ", "filter ", "palette ", "zlib " };
    Bytes bytes;
    QRandomGenerator random(3);
    while (bytes.size() < size) {
        const std::string word = words[random.bounded(7)];
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    // The loop stops at or past the size, so the last word may be cut short to give exactly the
    // length asked for.
    bytes.resize(size);
    return bytes;
}

// Rows of a repeated tile of noise: repeats 144 bytes apart, and a long run.
Bytes tiledStreamBytes(std::size_t size)
{
    const Bytes tile = randomStreamBytes(144, 5);
    Bytes bytes(size);
    // The run of sevens starts just after the middle: for 100000 bytes it covers indexes 50001 to
    // 54999, and the tile goes on after it in the same phase.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = i > size / 2 && i < size / 2 + 5000 ? 7 : tile[i % tile.size()];
    return bytes;
}

// Gives a raw deflate stream, with no header or checksum. The bound leaves room for the worst
// case; a failed compression returns 0 and so gives an empty result, which the parameterised test
// rejects.
Bytes libdeflated(const Bytes& data, int level)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    Bytes out(libdeflate_deflate_compress_bound(compressor, data.size()));
    out.resize(libdeflate_deflate_compress(compressor, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

Bytes zlibDeflated(const Bytes& data, int level, int strategy)
{
    z_stream stream {};
    // Negative window bits ask zlib for raw deflate, the same form that libdeflated gives.
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, strategy), Z_OK);
    Bytes out(deflateBound(&stream, uLong(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    // One call must finish the stream, which is why the output buffer was sized from deflateBound.
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// One row of the table below. The data is a function rather than bytes, so it is built when its
// test runs and not while the table is initialised.
struct StreamCase
{
    const char* name;
    Bytes (*data)();
    // 1 to 12: libdeflate's level; otherwise zlib with Z_DEFAULT_STRATEGY at -level, or the strategy.
    int level;
    int zlibStrategy = Z_DEFAULT_STRATEGY;
};

class WholeStream : public ::testing::TestWithParam<StreamCase>
{ };

// Checks the stream three ways: where its end is found, what the reopened part inflates to alone,
// and what it gives with a second, independently compressed part behind it.
TEST_P(WholeStream, ReopenedItInflatesAloneAndWithAPartAfterIt)
{
    const StreamCase& row = GetParam();
    const Bytes data = row.data();
    const Bytes whole = row.level > 0 ? libdeflated(data, row.level) : zlibDeflated(data, -row.level, row.zlibStrategy);
    ASSERT_FALSE(whole.empty());
    const std::optional<DeflateStreamEnd::Bits> bits = DeflateStreamEnd::find(whole.data(), whole.size());
    ASSERT_TRUE(bits);
    // The end is counted in bits and must fall in the last byte: an end at bit 17 to 24 rounds up
    // to 3 bytes.
    EXPECT_EQ((bits->end + 7) / 8, whole.size());
    EXPECT_LT(bits->lastBlock, bits->end);

    Bytes part = whole;
    // The stream is reopened in place, so the buffer must already have the spare bytes; the length
    // returned then says how many of them were used.
    part.resize(whole.size() + DeflateStreamEnd::ReopenedExtraBytes);
    const std::size_t size = DeflateStreamEnd::reopen(part.data(), whole.size(), part.size());
    ASSERT_GT(size, whole.size());
    ASSERT_LE(size, whole.size() + DeflateStreamEnd::ReopenedExtraBytes);
    part.resize(size);
    const InflatedPart alone = inflatedPart(part, data.size());
    // Z_OK and not Z_STREAM_END: all the data came out, but no final block was met, so the decoder
    // would still take more.
    EXPECT_EQ(alone.result, Z_OK);
    EXPECT_TRUE(alone.betweenBlocks);
    EXPECT_EQ(alone.left, 0u);
    EXPECT_EQ(alone.bytes, data);

    const Bytes next = wordStreamBytes(3000);
    Bytes joined = part;
    const Bytes closing = libdeflated(next, 6);
    // Joining by whole bytes works only because the reopened part ends on a byte boundary. The
    // closing stream brings the final block that ends the whole.
    joined.insert(joined.end(), closing.begin(), closing.end());
    const InflatedPart both = inflatedPart(joined, data.size() + next.size());
    EXPECT_EQ(both.result, Z_STREAM_END);
    Bytes expected = data;
    expected.insert(expected.end(), next.begin(), next.end());
    EXPECT_EQ(both.bytes, expected);
}

// Level 0 is not above 0, so ZlibStored goes to zlib at level 0; its 70000 bytes exceed the 65535
// a stored block can hold and need more than one. The names become test names, so they must be
// unique and hold only letters, digits or underscores.
const StreamCase streamCases[] = {
    { "NothingLibdeflate", [] { return Bytes(); }, 6 },
    { "OneByte", [] { return Bytes(1, 42); }, 6 },
    { "NoiseStoredBlocks", [] { return randomStreamBytes(200000, 1); }, 6 },
    { "WordsQuick", [] { return wordStreamBytes(300000); }, 1 },
    { "WordsUsual", [] { return wordStreamBytes(300000); }, 6 },
    { "WordsHighest", [] { return wordStreamBytes(100000); }, 12 },
    { "TiledUsual", [] { return tiledStreamBytes(500000); }, 6 },
    { "TiledHighest", [] { return tiledStreamBytes(200000); }, 12 },
    { "ZlibStored", [] { return wordStreamBytes(70000); }, 0 },
    { "ZlibFixed", [] { return wordStreamBytes(20000); }, -6, Z_FIXED },
    { "ZlibDynamic", [] { return tiledStreamBytes(100000); }, -9 },
    { "ZlibNothing", [] { return Bytes(); }, -6 },
};

INSTANTIATE_TEST_SUITE_P(DeflateStreamEnd, WholeStream, ::testing::ValuesIn(streamCases),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(DeflateStreamEnd, BytesThatAreNoWholeStreamAreRefusedAndLeftAsTheyWere)
{
    const Bytes whole = libdeflated(wordStreamBytes(50000), 6);
    // Without its last byte the final block is incomplete; the next case has a byte too many after
    // it instead.
    Bytes truncated(whole.begin(), whole.end() - 1);
    Bytes longer = whole;
    longer.push_back(0);
    Bytes badType = whole;
    // Bits 1 and 2 of the first byte hold the first block's type; setting both gives 3, which
    // deflate reserves.
    badType[0] |= 6; // block type 3
    for (Bytes bytes : { truncated, longer, badType, Bytes(), Bytes(12, 0xFF) }) {
        const std::size_t size = bytes.size();
        // There is room enough here, so a refusal can only be due to the bytes themselves. The
        // filler lets the comparison below notice a write past the stream's end as well.
        bytes.resize(size + DeflateStreamEnd::ReopenedExtraBytes, 0x5A);
        const Bytes before = bytes;
        EXPECT_FALSE(DeflateStreamEnd::find(bytes.data(), size));
        EXPECT_EQ(DeflateStreamEnd::reopen(bytes.data(), size, bytes.size()), 0u);
        EXPECT_EQ(bytes, before);
    }
}

// Three spare bytes are too few for this stream, and the refusal must come before anything in the
// buffer is changed.
TEST(DeflateStreamEnd, TooLittleRoomIsRefusedAndTheStreamLeftAsItWas)
{
    const Bytes whole = libdeflated(wordStreamBytes(50000), 6);
    Bytes room = whole;
    room.resize(whole.size() + 3);
    const Bytes before = room;
    EXPECT_EQ(DeflateStreamEnd::reopen(room.data(), whole.size(), room.size()), 0u);
    EXPECT_EQ(room, before);
}

} // namespace
} // namespace mervane::test
