/*
 * Reduces an image file to the bytes of its picture and compares two files by them. For JPEG, PNG
 * and WebP a parser walks the file once and yields spans, offset and length pairs into the
 * caller's array; one entry point copies them into a new array, the other compares them where they
 * lie. TIFF pieces are reached through offsets, so a small directory reader collects them into new
 * bytes, and the page count uses the same reader. A file that does not parse yields nothing and so
 * equals no other file, not even itself.
 */
#include "core/Exif/ImageDataSignature.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mervane::core {

namespace {

std::uint8_t byteAt(const QByteArray& b, qsizetype i)
{
    // The cast keeps bytes above 0x7F positive: where char is signed, 0xFF would otherwise read as
    // -1 and fail the marker tests. The index is not checked here, so callers test the size first.
    return static_cast<std::uint8_t>(b[i]);
}

// A piece of a file: bytes from offset, or a marker's two bytes given by value.
struct Span
{
    qsizetype offset = 0;
    qsizetype length = 0;
};
using Spans = std::vector<Span>;

// Collects spans as they are appended; adjacent spans merge.
class SpanList
{
public:
    // add(0, 2) and then add(2, 18) leave the one span {0, 20}. Empty lengths are dropped because
    // sameBytes relies on it: an empty span left over at the end of one list would make equal
    // pictures differ.
    void add(qsizetype offset, qsizetype length)
    {
        if (length <= 0)
            return;
        if (!spans.empty() && spans.back().offset + spans.back().length == offset)
            spans.back().length += length;
        else
            spans.push_back({ offset, length });
    }
    Spans spans;
};

std::optional<Spans> jpegSpans(const QByteArray& b)
{
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8)
        return std::nullopt;
    SpanList out;
    out.add(0, 2);
    qsizetype pos = 2;
    while (pos < b.size()) {
        if (byteAt(b, pos) != 0xFF)
            return std::nullopt;
        // Extra 0xFF fill bytes may stand before a marker. Only the last one, at markerAt - 1,
        // goes into a span, so a change in the fill does not show in the signature.
        while (pos < b.size() && byteAt(b, pos) == 0xFF)
            ++pos;
        if (pos >= b.size())
            return std::nullopt;
        const qsizetype markerAt = pos;
        const std::uint8_t marker = byteAt(b, pos++);
        if (marker == 0xD9) {
            out.add(markerAt - 1, b.size() - markerAt + 1);
            return out.spans;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            out.add(markerAt - 1, 2);
            continue;
        }
        if (pos + 2 > b.size())
            return std::nullopt;
        const qsizetype length = (qsizetype(byteAt(b, pos)) << 8) | byteAt(b, pos + 1);
        // The length field counts its own two bytes but not the marker, hence the minimum of 2: a
        // field of 0x0010 covers 16 bytes from pos and gives a span of 18.
        if (length < 2 || pos + length > b.size())
            return std::nullopt;
        const bool metadata = marker == 0xE1 || marker == 0xE2 || marker == 0xED || marker == 0xFE;
        if (!metadata)
            out.add(markerAt - 1, 2 + length);
        pos += length;
        // The scan header was added just above, so the rest of the file merges with it into one
        // span.
        if (marker == 0xDA) {
            // The scans and everything after them, as stored.
            out.add(pos, b.size() - pos);
            return out.spans;
        }
    }
    return std::nullopt;
}

std::uint32_t bigEndian32(const QByteArray& b, qsizetype i)
{
    return (std::uint32_t(byteAt(b, i)) << 24) | (std::uint32_t(byteAt(b, i + 1)) << 16)
        | (std::uint32_t(byteAt(b, i + 2)) << 8) | byteAt(b, i + 3);
}

std::uint32_t littleEndian32(const QByteArray& b, qsizetype i)
{
    return (std::uint32_t(byteAt(b, i + 3)) << 24) | (std::uint32_t(byteAt(b, i + 2)) << 16)
        | (std::uint32_t(byteAt(b, i + 1)) << 8) | byteAt(b, i);
}

// A kept chunk gives its type and data but neither its length field nor its CRC. These 8 bytes
// separate neighbouring chunks, so their spans do not merge. A file that ends before IEND gives
// nothing.
std::optional<Spans> pngSpans(const QByteArray& b)
{
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    static const QSet<QByteArray> metadata { "tEXt", "zTXt", "iTXt", "eXIf", "iCCP", "tIME" };
    if (!b.startsWith(signature))
        return std::nullopt;
    SpanList out;
    qsizetype pos = 8;
    while (pos + 12 <= b.size()) {
        const qsizetype length = bigEndian32(b, pos);
        const QByteArray type = b.mid(pos + 4, 4);
        if (length > b.size() - pos - 12)
            return std::nullopt;
        if (!metadata.contains(type))
            out.add(pos + 4, length + 4);
        pos += length + 12;
        if (type == "IEND") {
            out.add(pos, b.size() - pos);
            return out.spans;
        }
    }
    return std::nullopt;
}

std::optional<Spans> webpSpans(const QByteArray& b)
{
    static const QSet<QByteArray> metadata { "EXIF", "XMP ", "ICCP", "VP8X" };
    // Bytes 4 to 7, the RIFF size, go into no span, since that number changes whenever metadata
    // grows or shrinks.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WEBP")
        return std::nullopt;
    SpanList out;
    qsizetype pos = 12;
    while (pos + 8 <= b.size()) {
        const QByteArray type = b.mid(pos, 4);
        const qsizetype length = littleEndian32(b, pos + 4);
        if (length > b.size() - pos - 8)
            return std::nullopt;
        if (!metadata.contains(type))
            out.add(pos, length + 8);
        // Chunks are padded to an even length and the size leaves the pad byte out: a chunk of 5
        // bytes moves pos by 8 + 5 + 1 = 14. The pad is not part of the span, and a missing one at
        // the end of the file merely ends the loop.
        pos += 8 + length + (length & 1);
    }
    // WebP has no closing chunk to wait for, so success means that at least one chunk was kept.
    if (out.spans.empty())
        return std::nullopt;
    return out.spans;
}

std::optional<Spans> spansOf(ImageDataSignature::Kind kind, const QByteArray& file)
{
    switch (kind) {
    case ImageDataSignature::Kind::Jpeg:
        return jpegSpans(file);
    case ImageDataSignature::Kind::Png:
        return pngSpans(file);
    case ImageDataSignature::Kind::Webp:
        return webpSpans(file);
    case ImageDataSignature::Kind::Tiff:
        return std::nullopt;
    }
    return std::nullopt;
}

QByteArray concatenated(const QByteArray& file, const Spans& spans)
{
    QByteArray out;
    for (const Span& span : spans)
        out.append(file.constData() + span.offset, span.length);
    return out;
}

// Whether two span lists hold the same bytes, span boundaries aside.
bool sameBytes(const QByteArray& a, const Spans& sa, const QByteArray& b, const Spans& sb)
{
    std::size_t ia = 0;
    std::size_t ib = 0;
    qsizetype oa = 0;
    qsizetype ob = 0;
    // Each step compares up to the nearer span end of the two lists. One span of 10 bytes against
    // spans of 4 and 6 takes two steps, and both lists finish together; a list with spans left
    // over holds more bytes.
    while (ia < sa.size() && ib < sb.size()) {
        const qsizetype n = std::min(sa[ia].length - oa, sb[ib].length - ob);
        if (std::memcmp(a.constData() + sa[ia].offset + oa, b.constData() + sb[ib].offset + ob, std::size_t(n)) != 0)
            return false;
        oa += n;
        ob += n;
        if (oa == sa[ia].length) {
            ++ia;
            oa = 0;
        }
        if (ob == sb[ib].length) {
            ++ib;
            ob = 0;
        }
    }
    return ia == sa.size() && ib == sb.size();
}

// A reader of the TIFF structure.
class Tiff
{
public:
    struct Entry
    {
        std::uint16_t tag = 0;
        std::uint16_t type = 0;
        std::uint32_t count = 0;
        // Position of the entry's own four-byte field, which holds either the value or the offset
        // of the value; value() decides which.
        qsizetype valuePos = 0;
    };

    // Keeps a reference, so the array must outlive the reader. A reader made this way needs
    // readHeader() to succeed first, as that sets the byte order for u16 and u32.
    explicit Tiff(const QByteArray& bytes)
        : b(bytes)
    { }

    bool readHeader()
    {
        if (b.size() < 8)
            return false;
        if (b.startsWith("II"))
            big = false;
        else if (b.startsWith("MM"))
            big = true;
        else
            return false;
        if (u16(2) != 42)
            return false;
        firstIfd = u32(4);
        return true;
    }

    std::uint16_t u16(qsizetype i) const
    {
        return big ? std::uint16_t((byteAt(b, i) << 8) | byteAt(b, i + 1))
                   : std::uint16_t((byteAt(b, i + 1) << 8) | byteAt(b, i));
    }
    std::uint32_t u32(qsizetype i) const { return big ? bigEndian32(b, i) : littleEndian32(b, i); }

    // The entries of the directory at offset and the offset of the next one.
    bool readIfd(std::uint32_t offset, std::vector<Entry>& entries, std::uint32_t& next) const
    {
        if (offset < 8 || qsizetype(offset) + 2 > b.size())
            return false;
        const std::uint16_t count = u16(offset);
        // Checks the whole directory before any entry is read. With 2 entries at offset 8, the
        // entries start at 10 and 22, the next offset lies at 34, and the file must hold 38 bytes.
        if (count > 4096 || qsizetype(offset) + 2 + 12 * qsizetype(count) + 4 > b.size())
            return false;
        entries.clear();
        for (std::uint16_t i = 0; i < count; ++i) {
            const qsizetype pos = qsizetype(offset) + 2 + 12 * qsizetype(i);
            entries.push_back({ u16(pos), u16(pos + 2), u32(pos + 4), pos + 8 });
        }
        next = u32(qsizetype(offset) + 2 + 12 * qsizetype(count));
        return true;
    }

    static int typeSize(std::uint16_t type)
    {
        // Indexed by the type code. A size of 0 stands for a code that is not supported, and
        // value() then returns nothing.
        static constexpr std::array<int, 19> sizes { 0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 0, 0, 8, 8, 8 };
        return type < sizes.size() ? sizes[type] : 0;
    }

    // The value bytes of an entry, in or out of line.
    std::optional<QByteArray> value(const Entry& e) const
    {
        // Computed in 64 bits, since 8 bytes times a 32-bit count can pass 32 bits. Two 16-bit
        // numbers make 4 bytes and sit in the entry itself; three make 6 and sit at the offset
        // stored there.
        const qint64 total = qint64(typeSize(e.type)) * e.count;
        if (total <= 0 || total > b.size())
            return std::nullopt;
        if (total <= 4)
            return b.mid(e.valuePos, total);
        const std::uint32_t at = u32(e.valuePos);
        if (qint64(at) + total > b.size())
            return std::nullopt;
        return b.mid(at, total);
    }

    std::optional<std::vector<std::uint32_t>> integers(const Entry& e) const
    {
        if (e.type != 3 && e.type != 4)
            return std::nullopt;
        const auto bytes = value(e);
        if (!bytes)
            return std::nullopt;
        // The value is a copy, so a second reader with the same byte order can index it from 0.
        // value() has ensured that it holds all e.count numbers.
        const Tiff view(*bytes, big);
        std::vector<std::uint32_t> result;
        for (std::uint32_t i = 0; i < e.count; ++i)
            result.push_back(e.type == 3 ? view.u16(qsizetype(i) * 2) : view.u32(qsizetype(i) * 4));
        return result;
    }

    const QByteArray& b;
    bool big = false;
    std::uint32_t firstIfd = 0;

private:
    Tiff(const QByteArray& bytes, bool bigEndian)
        : b(bytes)
        , big(bigEndian)
    { }
};

// Writes the decoding tags in directory order, then the bytes of each strip or tile. Strip
// positions are followed but not written, so a file whose strips have merely moved still matches.
// Values keep the file's byte order.
std::optional<QByteArray> tiffData(const QByteArray& file)
{
    Tiff tiff(file);
    std::vector<Tiff::Entry> entries;
    std::uint32_t next = 0;
    if (!tiff.readHeader() || !tiff.readIfd(tiff.firstIfd, entries, next))
        return std::nullopt;
    static const QSet<int> structure { 256, 257, 258, 259, 262, 266, 277, 278, 284, 317, 320, 322, 323, 338, 339, 347,
        529, 530, 531, 532 };
    QByteArray out;
    // The bytes taken from the file: a sound file stores each value and strip once, so more than the
    // file holds means pieces named again and again (a small file would grow without bound).
    qint64 copied = 0;
    const Tiff::Entry* offsets = nullptr;
    const Tiff::Entry* counts = nullptr;
    for (const Tiff::Entry& e : entries) {
        if (e.tag == 273 || e.tag == 324)
            offsets = &e;
        else if (e.tag == 279 || e.tag == 325)
            counts = &e;
        else if (structure.contains(e.tag)) {
            const auto bytes = tiff.value(e);
            if (!bytes || bytes->size() > file.size() - copied)
                return std::nullopt;
            copied += bytes->size();
            // A width of 640 stored as one little-endian 16-bit number gives "256:1" followed by
            // the bytes 80 02.
            out.append(QByteArray::number(e.tag)).append(':').append(QByteArray::number(e.count)).append(*bytes);
        }
    }
    if (offsets == nullptr || counts == nullptr)
        return std::nullopt;
    const auto starts = tiff.integers(*offsets);
    const auto lengths = tiff.integers(*counts);
    if (!starts || !lengths || starts->size() != lengths->size())
        return std::nullopt;
    for (std::size_t i = 0; i < starts->size(); ++i) {
        const qint64 start = (*starts)[i];
        const qint64 length = (*lengths)[i];
        // The start is tested first so that file.size() - start cannot be negative in the second
        // test.
        if (start > file.size() || length > file.size() - start || length > file.size() - copied)
            return std::nullopt;
        copied += length;
        out.append(file.constData() + start, qsizetype(length));
    }
    return out;
}

} // namespace

std::optional<QByteArray> ImageDataSignature::of(Kind kind, const QByteArray& file)
{
    if (kind == Kind::Tiff)
        return tiffData(file);
    const std::optional<Spans> spans = spansOf(kind, file);
    return spans ? std::optional<QByteArray>(concatenated(file, *spans)) : std::nullopt;
}

bool ImageDataSignature::samePicture(Kind kind, const QByteArray& a, const QByteArray& b)
{
    // A TIFF signature mixes tag text with file bytes, so both are built in memory before the
    // comparison. An optional with a value does not equal an empty one, so a second file that does
    // not parse gives false.
    if (kind == Kind::Tiff) {
        const std::optional<QByteArray> first = tiffData(a);
        return first && first == tiffData(b);
    }
    const std::optional<Spans> first = spansOf(kind, a);
    const std::optional<Spans> second = spansOf(kind, b);
    return first && second && sameBytes(a, *first, b, *second);
}

std::optional<int> ImageDataSignature::tiffPageCount(const QByteArray& file)
{
    Tiff tiff(file);
    if (!tiff.readHeader())
        return std::nullopt;
    QSet<std::uint32_t> seen;
    std::vector<Tiff::Entry> entries;
    int pages = 0;
    for (std::uint32_t offset = tiff.firstIfd; offset != 0;) {
        // A directory met twice means the chain loops and would not reach the closing offset of 0.
        if (seen.contains(offset) || pages >= 100000)
            return std::nullopt;
        seen.insert(offset);
        std::uint32_t next = 0;
        // An unreadable first directory gives nothing, but a break further on still gives the
        // pages before it: if the third cannot be read, the answer is 2.
        if (!tiff.readIfd(offset, entries, next))
            return pages == 0 ? std::nullopt : std::optional<int>(pages);
        ++pages;
        offset = next;
    }
    return pages;
}

} // namespace mervane::core
