/*
 * Checks that a PNG file is whole without building a picture from it. decodes() walks the chunks,
 * verifies each CRC and takes the row size from the header; RowCheck then inflates the IDAT data
 * piece by piece and counts it against that size. The answer is true or false, or none for an
 * interlaced file, which is left undecided.
 */
#include "core/Saving/PngReadBack.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <zlib.h>

namespace mervane::core {

namespace {

std::uint32_t bigEndian(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | std::uint32_t(b[3]);
}

// Samples per pixel; a palette picture has one, its index. 0 marks an unknown colour type, which
// decodes() rejects.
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

// Inflates the image data and checks its size and the filter byte of every row.
class RowCheck
{
public:
    RowCheck(std::uint64_t rowBytes, std::uint64_t rows)
        : m_lineBytes(rowBytes + 1)
        , m_expected(m_lineBytes * rows)
    {
        m_ok = inflateInit(&m_stream) == Z_OK;
    }
    ~RowCheck() { inflateEnd(&m_stream); }
    // The stream owns zlib's internal state, which the destructor frees; a copy would free it a
    // second time.
    RowCheck(const RowCheck&) = delete;
    RowCheck& operator=(const RowCheck&) = delete;

    bool feed(const char* data, std::size_t size)
    {
        if (!m_ok || m_ended)
            return m_ok && size == 0;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = uInt(size);
        while (m_stream.avail_in > 0 && !m_ended) {
            m_stream.next_out = m_buffer.data();
            m_stream.avail_out = uInt(m_buffer.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                return m_ok = false;
            const std::size_t produced = m_buffer.size() - m_stream.avail_out;
            // m_seen runs on across calls, since a row may span several IDAT chunks. With 301
            // bytes a line, filter bytes fall at 0, 301, 602; valid filters are 0 to 4.
            for (std::size_t i = 0; i < produced; ++i, ++m_seen) {
                if (m_seen % m_lineBytes == 0 && m_buffer[i] > 4)
                    return m_ok = false;
            }
            if (m_seen > m_expected)
                return m_ok = false;
            m_ended = result == Z_STREAM_END;
            // No output although input and room are left means no progress, so the loop ends here
            // instead of repeating.
            if (produced == 0 && result == Z_OK && m_stream.avail_in > 0 && m_stream.avail_out > 0)
                return m_ok = false;
        }
        return m_ok;
    }

    // Too little data shows up only here; feed() already stops at too much.
    bool complete() const { return m_ok && m_ended && m_seen == m_expected; }

private:
    z_stream m_stream {};
    std::vector<Bytef> m_buffer = std::vector<Bytef>(256 * 1024);
    // Must stay declared before m_expected, whose initialiser reads it.
    std::uint64_t m_lineBytes;
    std::uint64_t m_expected;
    std::uint64_t m_seen = 0;
    bool m_ok = false;
    bool m_ended = false;
};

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
    std::unique_ptr<RowCheck> rows;
    bool idatDone = false;
    bool idatSeen = false;
    while (at + 12 <= data.size()) {
        const std::uint32_t length = bigEndian(data.constData() + at);
        if (length > 0x7FFFFFFFu || at + 12 + qsizetype(length) > data.size())
            return false;
        const char* type = data.constData() + at + 4;
        const char* body = type + 4;
        const auto crc = std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(type), uInt(length + 4)));
        if (crc != bigEndian(body + length))
            return false;
        at += 12 + qsizetype(length);
        if (!headerSeen) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return false;
            headerSeen = true;
            const std::uint32_t width = bigEndian(body);
            const std::uint32_t height = bigEndian(body + 4);
            const int depth = static_cast<unsigned char>(body[8]);
            const int channels = channelsOf(static_cast<unsigned char>(body[9]));
            if (width == 0 || height == 0 || channels == 0 || depth == 0)
                return false;
            // Interlaced pictures store several passes with row lengths of their own, so the
            // single row size computed below would not fit them.
            if (body[12] != 0)
                return std::nullopt;
            // Rounded up to whole bytes: 10 pixels of one 1-bit channel take (10 + 7) / 8 = 2
            // bytes.
            const std::uint64_t rowBytes
                = (std::uint64_t(width) * std::uint64_t(channels) * std::uint64_t(depth) + 7) / 8;
            rows = std::make_unique<RowCheck>(rowBytes, height);
            continue;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // IDAT chunks must follow one another directly. `rows` is set by now, because the
            // first chunk has to be IHDR.
            if (idatDone || !rows->feed(body, length))
                return false;
            idatSeen = true;
            continue;
        }
        if (idatSeen)
            idatDone = true;
        if (std::memcmp(type, "IEND", 4) == 0)
            return rows && rows->complete();
    }
    return false;
}

} // namespace mervane::core
