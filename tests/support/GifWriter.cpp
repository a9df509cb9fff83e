/*
 * Builds GIF streams in memory from a plain description of the header, colour tables and frames. A
 * frame's indexes become LZW codes, the codes are packed into bytes, and the bytes are split into
 * sub-blocks, unless the frame brings its own raw data. Values are written without checks, which
 * lets a test describe a broken stream.
 */
#include "tests/support/GifWriter.h"

#include <map>

namespace mervane::test {

namespace {

void putUInt16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Size bits of a colour table of `entries` entries (2^(bits+1) entries).
int tableSizeBits(size_t entries)
{
    // Five colours give 2, a table of 8 entries; the writer of the table fills the unused places
    // with black.
    int bits = 0;
    while ((size_t(2) << bits) < entries)
        ++bits;
    return bits;
}

void putTable(QByteArray& out, const std::vector<QRgb>& table)
{
    const size_t entries = size_t(2) << tableSizeBits(table.size());
    for (size_t i = 0; i < entries; ++i) {
        const QRgb color = i < table.size() ? table[i] : 0;
        out.append(char(qRed(color)));
        out.append(char(qGreen(color)));
        out.append(char(qBlue(color)));
    }
}

} // namespace

QByteArray packCodes(const std::vector<std::pair<int, int>>& codes)
{
    QByteArray out;
    quint32 accumulator = 0;
    int bits = 0;
    for (const auto& [code, width] : codes) {
        // New codes go above the bits still waiting: 8 and then 1, both 4 bits wide, make the byte
        // 0x18. A code must fit its width, or it would spill into the next one.
        accumulator |= quint32(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.append(char(accumulator & 0xFF));
    return out;
}

QByteArray lzwEncode(const std::vector<int>& indexes, int minimumCodeSize, bool endCode)
{
    // For a minimum code size of 3 the clear code is 8, the end code 9 and the width 4. Clearing
    // after every 6 indexes keeps the decoder's table below 16 entries, where codes would need 5
    // bits.
    const int clear = 1 << minimumCodeSize;
    const int width = minimumCodeSize + 1;
    std::vector<std::pair<int, int>> codes { { clear, width } };
    int run = 0;
    for (const int index : indexes) {
        codes.emplace_back(index, width);
        // The decoder adds one table entry per code after the first; clear before the width grows.
        if (++run >= clear - 2) {
            codes.emplace_back(clear, width);
            run = 0;
        }
    }
    if (endCode)
        codes.emplace_back(clear + 1, width);
    return packCodes(codes);
}

QByteArray lzwEncodeGrowing(const std::vector<int>& indexes, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    int width = minimumCodeSize + 1;
    // The first free code follows the clear and end codes. With a minimum code size of 3, the
    // indexes 1, 1, 1 give the codes 8, 1, 10, 9: the pair (1, 1) became code 10 and is matched at
    // once.
    int next = clear + 2;
    std::map<std::pair<int, int>, int> table; // (prefix code, index) -> code
    std::vector<std::pair<int, int>> codes { { clear, width } };
    int current = -1;
    for (const int index : indexes) {
        if (current < 0) {
            current = index;
            continue;
        }
        const auto found = table.find({ current, index });
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        // Written before the table grows, so this code still has the old width.
        codes.emplace_back(current, width);
        if (next < 4096) {
            table[{ current, index }] = next++;
            // The decoder adds its entry one code later, so it widens when next passes 2^width.
            if (next > (1 << width) && width < 12)
                ++width;
        }
        current = index;
    }
    // The last matched run is still pending here; without indexes there is none.
    if (current >= 0)
        codes.emplace_back(current, width);
    codes.emplace_back(clear + 1, width);
    return packCodes(codes);
}

QByteArray subBlocks(const QByteArray& data)
{
    QByteArray out;
    // A length byte holds at most 255, so 300 bytes become blocks of 255 and 45; empty data leaves
    // just the terminator.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray chunk = data.mid(i, 255);
        out.append(char(chunk.size()));
        out.append(chunk);
    }
    out.append(char(0));
    return out;
}

QByteArray writeGif(const GifLayout& layout)
{
    QByteArray out = layout.signature;
    putUInt16(out, layout.width);
    putUInt16(out, layout.height);
    const bool global = !layout.globalTable.empty();
    // The top bit announces a table and the low bits give its size: 6 colours give 0x82.
    out.append(char(global ? 0x80 | tableSizeBits(layout.globalTable.size()) : 0));
    out.append(char(0)); // background
    out.append(char(0)); // aspect ratio
    if (global)
        putTable(out, layout.globalTable);
    if (layout.loopCount) {
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        putUInt16(out, *layout.loopCount);
        out.append(char(0));
    }
    for (const GifFrameLayout& frame : layout.frames) {
        // The control extension applies to the image that follows, so it must come before the
        // descriptor.
        if (frame.withControl) {
            out.append("\x21\xF9\x04", 3);
            out.append(char((frame.disposal << 2) | (frame.transparentIndex ? 1 : 0)));
            putUInt16(out, frame.delay);
            out.append(char(frame.transparentIndex.value_or(0)));
            out.append(char(0));
        }
        out.append(char(0x2C));
        putUInt16(out, frame.x);
        putUInt16(out, frame.y);
        putUInt16(out, frame.width);
        putUInt16(out, frame.height);
        const bool local = !frame.localTable.empty();
        // Interlacing only sets a flag; the rows are not reordered here.
        out.append(char((local ? 0x80 | tableSizeBits(frame.localTable.size()) : 0) | (frame.interlaced ? 0x40 : 0)));
        if (local)
            putTable(out, frame.localTable);
        out.append(char(frame.minimumCodeSize));
        out.append(
            frame.rawData ? *frame.rawData : subBlocks(lzwEncode(frame.indexes, frame.minimumCodeSize, frame.endCode)));
    }
    if (layout.trailer)
        out.append(char(0x3B));
    return out;
}

} // namespace mervane::test
