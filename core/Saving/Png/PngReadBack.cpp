#include "core/Saving/Png/PngReadBack.h"

#include "core/Infrastructure/ParallelLoop.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include <libdeflate.h>
#include <zlib.h>

namespace mervane::core {

namespace {

constexpr std::size_t InflateBufferBytes = 256 * 1024;
// The most a part of the image data inflated at once may give (ours give about 2 MiB).
constexpr std::uint64_t PartOutputBytes = 16 * 1024 * 1024;

std::uint32_t bigEndian(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | std::uint32_t(b[3]);
}

int channelsOf(int colourType)
{
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// Where a chunk lies: its length field and its data.
struct Chunk
{
    qsizetype at = 0;
    std::uint32_t length = 0;

    const char* body(const QByteArray& data) const { return data.constData() + at + 8; }
    bool checksumMatches(const QByteArray& data) const
    {
        return libdeflate_crc32(0, data.constData() + at + 4, std::size_t(length) + 4)
            == bigEndian(body(data) + length);
    }
};

// The rows of inflated image data as they come: every row opens with a filter type of 0 to 4, and
// no more bytes come than the header's rows hold.
class RowCounter
{
public:
    RowCounter(std::uint64_t lineBytes, std::uint64_t limit)
        : m_lineBytes(lineBytes)
        , m_limit(limit)
    { }

    bool take(const Bytef* bytes, std::size_t size)
    {
        if (m_seen + size > m_limit)
            return false;
        for (; m_nextRow < m_seen + size; m_nextRow += m_lineBytes) {
            if (bytes[m_nextRow - m_seen] > 4)
                return false;
        }
        m_seen += size;
        return true;
    }

    std::uint64_t seen() const { return m_seen; }
    bool atRowStart() const { return m_seen % m_lineBytes == 0; }

private:
    std::uint64_t m_lineBytes;
    std::uint64_t m_limit;
    std::uint64_t m_seen = 0;
    std::uint64_t m_nextRow = 0;
};

class Inflater
{
public:
    explicit Inflater(int windowBits) { m_ok = inflateInit2(&m_stream, windowBits) == Z_OK; }
    ~Inflater() { inflateEnd(&m_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates all of `data`, handing what comes out to `take`; false on an error in the data or
    // when `take` refuses.
    template <typename Take> bool feed(const char* data, std::size_t size, std::vector<Bytef>& buffer, Take&& take)
    {
        if (!m_ok || (m_ended && size > 0))
            return m_ok = false;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = uInt(size);
        while (m_stream.avail_in > 0 && !m_ended) {
            m_stream.next_out = buffer.data();
            m_stream.avail_out = uInt(buffer.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                return m_ok = false;
            const std::size_t produced = buffer.size() - m_stream.avail_out;
            if (!take(buffer.data(), produced))
                return m_ok = false;
            m_ended = result == Z_STREAM_END;
            if (produced == 0 && result == Z_OK && m_stream.avail_in > 0)
                return m_ok = false;
        }
        // Output held back for a full buffer.
        while (m_ok && !m_ended && m_stream.avail_out == 0) {
            m_stream.next_out = buffer.data();
            m_stream.avail_out = uInt(buffer.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                return m_ok = false;
            if (!take(buffer.data(), buffer.size() - m_stream.avail_out))
                return m_ok = false;
            m_ended = result == Z_STREAM_END;
        }
        return m_ok;
    }

    bool ended() const { return m_ended; }
    // Every byte fed was taken into the stream (none was left after its end).
    bool tookAll() const { return m_stream.avail_in == 0; }
    // Between two blocks, with no bit of the last byte left over: where an independent part of a
    // stream ends.
    bool betweenBlocks() const { return (m_stream.data_type & 128) != 0 && (m_stream.data_type & 7) == 0; }

private:
    z_stream m_stream {};
    bool m_ok = false;
    bool m_ended = false;
};

// The image data inflated as one stream, chunk after chunk.
bool inflatesInOrder(
    const QByteArray& data, const std::vector<Chunk>& chunks, std::uint64_t lineBytes, std::uint64_t expected)
{
    Inflater stream(MAX_WBITS);
    RowCounter rows(lineBytes, expected);
    std::vector<Bytef> buffer(InflateBufferBytes);
    for (const Chunk& chunk : chunks) {
        if (!stream.feed(chunk.body(data), chunk.length, buffer,
                [&](const Bytef* bytes, std::size_t size) { return rows.take(bytes, size); }))
            return false;
    }
    return stream.ended() && rows.seen() == expected;
}

// One chunk's part of the image data inflated on its own (the first without the zlib header, the
// last without the checksum): it must end between two blocks, or end the stream if it is the last,
// refer to nothing before it and hold whole rows.
struct Part
{
    bool independent = false;
    std::uint64_t bytes = 0;
    uLong adler = 1;
};

// What a worker keeps from part to part.
struct PartScratch
{
    PartScratch()
        : decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor)
    { }

    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor;
    std::vector<Bytef> input;
    // Left uninitialised: only what an inflation writes is touched.
    std::unique_ptr<Bytef[]> output;
    std::size_t outputBytes = 0;
    std::vector<Bytef> buffer;
};

// A part inflated with zlib, a buffer at a time.
Part inflateAloneInSteps(const char* data, std::size_t size, bool last, std::uint64_t lineBytes, std::uint64_t expected,
    std::vector<Bytef>& buffer)
{
    Part part;
    Inflater stream(-MAX_WBITS);
    RowCounter rows(lineBytes, expected);
    buffer.resize(InflateBufferBytes);
    const bool fed = stream.feed(data, size, buffer, [&](const Bytef* bytes, std::size_t produced) {
        part.adler = libdeflate_adler32(std::uint32_t(part.adler), bytes, produced);
        return rows.take(bytes, produced);
    });
    part.bytes = rows.seen();
    part.independent = fed && stream.tookAll() && rows.atRowStart()
        && (last ? stream.ended() : !stream.ended() && stream.betweenBlocks());
    return part;
}

// A part inflated at once, in about half zlib's time. That needs a whole stream: a part before the
// last is given a final empty stored block, which the inflation reaches only when the part ends
// between two blocks on a byte boundary; a part whose bytes do not fit the room given goes to zlib.
Part inflateAlone(const char* data, std::size_t size, bool last, std::uint64_t lineBytes, std::uint64_t expected,
    PartScratch& scratch)
{
    if (!scratch.decompressor)
        return inflateAloneInSteps(data, size, last, lineBytes, expected, scratch.buffer);
    static constexpr Bytef finalEmptyBlock[] = { 0x01, 0x00, 0x00, 0xFF, 0xFF };
    const Bytef* in = reinterpret_cast<const Bytef*>(data);
    std::size_t inBytes = size;
    if (!last) {
        scratch.input.assign(in, in + size);
        scratch.input.insert(scratch.input.end(), std::begin(finalEmptyBlock), std::end(finalEmptyBlock));
        in = scratch.input.data();
        inBytes = scratch.input.size();
    }
    const auto room = std::size_t(std::min<std::uint64_t>(expected, PartOutputBytes));
    if (scratch.outputBytes < room) {
        scratch.output = std::make_unique_for_overwrite<Bytef[]>(room);
        scratch.outputBytes = room;
    }
    std::size_t taken = 0;
    std::size_t produced = 0;
    const libdeflate_result result = libdeflate_deflate_decompress_ex(
        scratch.decompressor.get(), in, inBytes, scratch.output.get(), room, &taken, &produced);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE)
        return inflateAloneInSteps(data, size, last, lineBytes, expected, scratch.buffer);
    Part part;
    if (result != LIBDEFLATE_SUCCESS || taken != inBytes)
        return part;
    RowCounter rows(lineBytes, expected);
    if (!rows.take(scratch.output.get(), produced) || !rows.atRowStart())
        return part;
    part.bytes = produced;
    part.adler = libdeflate_adler32(1, scratch.output.get(), produced);
    part.independent = true;
    return part;
}

bool validZlibHeader(const char* header)
{
    const auto method = static_cast<unsigned char>(header[0]);
    const auto flags = static_cast<unsigned char>(header[1]);
    return (method & 0x0F) == 8 && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0 && (flags & 0x20) == 0;
}

enum class Verdict { Whole, Damaged, NotIndependent };

// The image data of a writer that made each chunk's part independent (as ours does), every part
// inflated on its own thread with its chunk's checksum; the parts' checksums joined must give the
// stream's own.
Verdict inflatesInParallel(
    const QByteArray& data, const std::vector<Chunk>& chunks, std::uint64_t lineBytes, std::uint64_t expected)
{
    const std::size_t count = chunks.size();
    if (chunks.front().length < 2 || chunks.back().length < 4)
        return Verdict::NotIndependent;
    std::vector<Part> parts(count);
    std::atomic<bool> damaged { false };
    std::vector<std::unique_ptr<PartScratch>> scratches(ParallelLoop::workersFor(count));
    ParallelLoop::run(count, 0, [&](std::size_t i, std::size_t worker) {
        const Chunk& chunk = chunks[i];
        if (!chunk.checksumMatches(data)) {
            damaged.store(true);
            return;
        }
        if (damaged.load())
            return;
        if (!scratches[worker])
            scratches[worker] = std::make_unique<PartScratch>();
        const bool first = i == 0;
        const bool last = i + 1 == count;
        const char* begin = chunk.body(data) + (first ? 2 : 0);
        const std::size_t size = chunk.length - (first ? 2 : 0) - (last ? 4 : 0);
        parts[i] = inflateAlone(begin, size, last, lineBytes, expected, *scratches[worker]);
    });
    if (damaged.load())
        return Verdict::Damaged;
    std::uint64_t total = 0;
    uLong adler = 1;
    for (const Part& part : parts) {
        if (!part.independent)
            return Verdict::NotIndependent;
        total += part.bytes;
        adler = adler32_combine(adler, part.adler, z_off_t(part.bytes));
    }
    const Chunk& last = chunks.back();
    if (!validZlibHeader(chunks.front().body(data)) || total != expected
        || adler != bigEndian(last.body(data) + last.length - 4))
        return Verdict::NotIndependent;
    return Verdict::Whole;
}

} // namespace

bool PngReadBack::looksLikePng(const QByteArray& data)
{
    return data.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8));
}

std::optional<bool> PngReadBack::decodes(const QByteArray& data)
{
    if (!looksLikePng(data))
        return false;
    qsizetype at = 8;
    bool headerSeen = false;
    std::uint64_t lineBytes = 0;
    std::uint64_t expected = 0;
    std::vector<Chunk> imageData;
    bool imageDataDone = false;
    bool ended = false;
    // A picture of palette entries needs its palette before the image data, of 1 to 256 entries
    // and no more than its depth can name.
    bool needsPalette = false;
    std::uint32_t paletteEntries = 0;
    int depth = 0;
    while (!ended && at + 12 <= data.size()) {
        const Chunk chunk { at, bigEndian(data.constData() + at) };
        if (chunk.length > 0x7FFFFFFFu || at + 12 + qsizetype(chunk.length) > data.size())
            return false;
        const char* type = data.constData() + at + 4;
        const char* body = chunk.body(data);
        at += 12 + qsizetype(chunk.length);
        const bool isImageData = std::memcmp(type, "IDAT", 4) == 0;
        // The image data's checksums are checked with its inflation.
        if (!isImageData && !chunk.checksumMatches(data))
            return false;
        if (!headerSeen) {
            if (std::memcmp(type, "IHDR", 4) != 0 || chunk.length != 13)
                return false;
            headerSeen = true;
            const std::uint32_t width = bigEndian(body);
            const std::uint32_t height = bigEndian(body + 4);
            depth = static_cast<unsigned char>(body[8]);
            const int channels = channelsOf(static_cast<unsigned char>(body[9]));
            needsPalette = static_cast<unsigned char>(body[9]) == 3;
            if (width == 0 || height == 0 || channels == 0 || depth == 0)
                return false;
            if (body[12] != 0)
                return std::nullopt;
            lineBytes = (std::uint64_t(width) * std::uint64_t(channels) * std::uint64_t(depth) + 7) / 8 + 1;
            expected = lineBytes * height;
            continue;
        }
        if (std::memcmp(type, "PLTE", 4) == 0) {
            if (!imageData.empty() || paletteEntries != 0 || chunk.length % 3 != 0)
                return false;
            paletteEntries = chunk.length / 3;
        }
        if (isImageData) {
            if (imageDataDone)
                return false;
            if (needsPalette
                && (paletteEntries == 0 || paletteEntries > 256 || paletteEntries > (std::uint32_t(1) << depth)))
                return false;
            imageData.push_back(chunk);
            continue;
        }
        if (!imageData.empty())
            imageDataDone = true;
        ended = std::memcmp(type, "IEND", 4) == 0;
    }
    if (!ended || imageData.empty())
        return false;
    if (imageData.size() > 1 && ParallelLoop::workersFor(imageData.size()) > 1) {
        switch (inflatesInParallel(data, imageData, lineBytes, expected)) {
        case Verdict::Whole:
            return true;
        case Verdict::Damaged:
            return false;
        case Verdict::NotIndependent:
            // Parts that refer to the ones before them (as most writers make them): in order.
            return inflatesInOrder(data, imageData, lineBytes, expected);
        }
    }
    for (const Chunk& chunk : imageData) {
        if (!chunk.checksumMatches(data))
            return false;
    }
    return inflatesInOrder(data, imageData, lineBytes, expected);
}

} // namespace mervane::core
