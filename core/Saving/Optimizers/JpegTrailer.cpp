#include "core/Saving/Optimizers/JpegTrailer.h"

#include "core/Saving/SaveLogging.h"

#include <QByteArrayView>
#include <QtEndian>

#include <functional>
#include <optional>

namespace mervane::core {
namespace jpegtrailer {

const QByteArray MultiPictureName("MPF\0", 4);
const QByteArray XmpName("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray ExtendedXmpName("http://ns.adobe.com/xmp/extension/\0", 35);
// The name, the packet's GUID, its full length and this part's offset.
constexpr qsizetype ExtendedXmpHeaderBytes = 35 + 32 + 4 + 4;
constexpr quint16 TagPictureEntries = 0xB002;
constexpr quint64 PictureEntryBytes = 16;
constexpr quint64 DirectoryEntryBytes = 12;

quint8 byteAt(QByteArrayView data, qsizetype at)
{
    return quint8(data.at(at));
}

// Whether `length` bytes from `offset` lie within `size` bytes; in 64 bits, with no sum that wraps.
bool fits(quint64 offset, quint64 length, quint64 size)
{
    return offset <= size && length <= size - offset;
}

// The multi-picture index: a TIFF-style header and directory inside the segment's payload, whose
// offsets count from that header. It reads nothing outside the segment.
class PictureIndex
{
public:
    struct Entries
    {
        quint64 at = 0; // from the header
        quint64 count = 0;
    };

    PictureIndex(const QByteArray& data, qsizetype header, qsizetype end)
    {
        if (header < 0 || header > end || end > data.size() || end - header < 8)
            return;
        m_index = QByteArrayView(data).sliced(header, end - header);
        if (m_index.first(4) == QByteArrayView("II*\0", 4))
            m_little = true;
        else if (m_index.first(4) != QByteArrayView("MM\0*", 4))
            m_index = {};
    }

    bool littleEndian() const { return m_little; }

    // Where the entries of the pictures lie and how many there are, all inside the segment.
    std::optional<Entries> entries() const
    {
        const std::optional<quint32> ifd = read32(4);
        const std::optional<quint16> count = ifd ? read16(*ifd) : std::nullopt;
        if (!count)
            return std::nullopt;
        for (quint64 i = 0; i < *count; ++i) {
            const quint64 entry = quint64(*ifd) + 2 + i * DirectoryEntryBytes;
            const std::optional<quint16> tag = read16(entry);
            const std::optional<quint16> type = read16(entry + 2);
            const std::optional<quint32> bytes = read32(entry + 4);
            const std::optional<quint32> offset = read32(entry + 8);
            if (!tag || !type || !bytes || !offset)
                return std::nullopt;
            if (*tag != TagPictureEntries)
                continue;
            if (*type != 7 || *bytes == 0 || *bytes % PictureEntryBytes != 0
                || !fits(*offset, *bytes, quint64(m_index.size())))
                return std::nullopt;
            return Entries { *offset, *bytes / PictureEntryBytes };
        }
        return std::nullopt;
    }

    std::optional<quint32> read32(quint64 at) const
    {
        if (!fits(at, 4, quint64(m_index.size())))
            return std::nullopt;
        const char* p = m_index.data() + at;
        return m_little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }

private:
    std::optional<quint16> read16(quint64 at) const
    {
        if (!fits(at, 2, quint64(m_index.size())))
            return std::nullopt;
        const char* p = m_index.data() + at;
        return m_little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }

    QByteArrayView m_index;
    bool m_little = false;
};

bool write32(QByteArray& data, quint64 at, quint32 value, bool little)
{
    if (!fits(at, 4, quint64(data.size())))
        return false;
    char* p = data.data() + at;
    if (little)
        qToLittleEndian(value, p);
    else
        qToBigEndian(value, p);
    return true;
}

struct Segment
{
    qsizetype payload = 0;
    qsizetype length = 0;
};

// Calls `segment` with the marker, the payload's position and its length for every marker segment
// before the first scan, in file order, until it returns false. False when the markers do not lead
// to a scan (a length past the end, bytes that are no marker).
using SegmentVisitor = std::function<bool(int marker, qsizetype payload, qsizetype length)>;

bool forEachSegment(const QByteArray& jpeg, const SegmentVisitor& segment)
{
    const qsizetype size = jpeg.size();
    if (size < 4 || byteAt(jpeg, 0) != 0xFF || byteAt(jpeg, 1) != 0xD8)
        return false;
    qsizetype at = 2;
    while (at < size) {
        if (byteAt(jpeg, at) != 0xFF)
            return false;
        while (at < size && byteAt(jpeg, at) == 0xFF)
            ++at; // fill bytes
        if (at >= size)
            return false;
        const int marker = byteAt(jpeg, at++);
        if (marker == 0xDA)
            return true; // the first scan
        if (marker == 0xD9)
            return false; // the end, before any scan
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        if (size - at < 2)
            return false;
        const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at);
        if (length < 2 || length > size - at)
            return false;
        if (!segment(marker, at + 2, length - 2))
            return true;
        at += length;
    }
    return false;
}

std::optional<Segment> segmentNamed(const QByteArray& jpeg, int marker, const QByteArray& name)
{
    std::optional<Segment> found;
    forEachSegment(jpeg, [&](int segmentMarker, qsizetype payload, qsizetype length) {
        if (segmentMarker != marker || length < name.size()
            || QByteArrayView(jpeg).sliced(payload, name.size()) != QByteArrayView(name))
            return true;
        found = Segment { payload, length };
        return false;
    });
    return found;
}

// Moves the rewritten file's index by what its first picture gained or lost; false when the
// original index does not point at pictures after the first one's end, or cannot be read.
bool moveIndex(const QByteArray& original, qsizetype originalEnd, QByteArray& rewritten)
{
    const std::optional<Segment> before = segmentNamed(original, 0xE2, MultiPictureName);
    if (!before)
        return true;
    const std::optional<Segment> after = segmentNamed(rewritten, 0xE2, MultiPictureName);
    if (!after || after->length != before->length
        || QByteArrayView(original).sliced(before->payload, before->length)
            != QByteArrayView(rewritten).sliced(after->payload, after->length))
        return false;
    const qsizetype oldHeader = before->payload + MultiPictureName.size();
    const qsizetype newHeader = after->payload + MultiPictureName.size();
    const PictureIndex index(original, oldHeader, before->payload + before->length);
    const std::optional<PictureIndex::Entries> entries = index.entries();
    if (!entries || quint64(rewritten.size()) > 0xFFFFFFFFULL)
        return false;
    const bool little = index.littleEndian();
    // The rewritten segment is the same bytes: an entry inside the one is inside the other.
    for (quint64 i = 0; i < entries->count; ++i) {
        const quint64 entry = entries->at + i * PictureEntryBytes;
        const std::optional<quint32> size = index.read32(entry + 4);
        const std::optional<quint32> offset = index.read32(entry + 8);
        if (!size || !offset)
            return false;
        if (i == 0) {
            // The first picture: at the index's own file, its length the rewritten one.
            if (*offset != 0 || !write32(rewritten, quint64(newHeader) + entry + 4, quint32(rewritten.size()), little))
                return false;
            continue;
        }
        if (*offset == 0 && *size == 0)
            continue; // an entry for no picture
        const quint64 at = quint64(oldHeader) + *offset;
        if (at < quint64(originalEnd) || *size < 2 || !fits(at, *size, quint64(original.size()))
            || byteAt(original, qsizetype(at)) != 0xFF || byteAt(original, qsizetype(at) + 1) != 0xD8)
            return false;
        const qint64 movedTo = qint64(at) - originalEnd + rewritten.size() - newHeader;
        if (movedTo < 0 || movedTo > 0xFFFFFFFFLL
            || !write32(rewritten, quint64(newHeader) + entry + 8, quint32(movedTo), little))
            return false;
    }
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

qsizetype skipSpaces(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    return at;
}

// Whether an element's attributes give Item:Length="N" with N other than 0 (of any number of
// digits: one too long for a number is no 0 either).
bool givesLength(QByteArrayView element)
{
    static constexpr QByteArrayView name("Item:Length");
    for (qsizetype at = element.indexOf(name); at >= 0; at = element.indexOf(name, at)) {
        at = skipSpaces(element, at + name.size());
        if (at >= element.size() || element.at(at) != '=')
            continue;
        at = skipSpaces(element, at + 1);
        if (at >= element.size() || (element.at(at) != '"' && element.at(at) != '\''))
            continue;
        const qsizetype digits = ++at;
        bool nonZero = false;
        for (; at < element.size() && element.at(at) >= '0' && element.at(at) <= '9'; ++at)
            nonZero = nonZero || element.at(at) != '0';
        if (at > digits && at < element.size() && (element.at(at) == '"' || element.at(at) == '\'') && nonZero)
            return true;
    }
    return false;
}

// Whether the element that names the primary item gives its length. Every byte is looked at a few
// times at most: each element is read once, from its '<' to its '>'.
bool primaryHasLength(QByteArrayView xmp)
{
    static constexpr QByteArrayView primary("Item:Semantic=\"Primary\"");
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = xmp.indexOf(primary, from);
        if (at < 0)
            return false;
        qsizetype open = at - 1;
        while (open >= from && xmp.at(open) != '<' && xmp.at(open) != '>')
            --open;
        const qsizetype after = at + primary.size();
        if (open < from || xmp.at(open) == '>') {
            from = after; // in the text between elements: no attribute
            continue;
        }
        qsizetype close = after;
        while (close < xmp.size() && xmp.at(close) != '<' && xmp.at(close) != '>')
            ++close;
        // An element not closed before the next one opens, or the text ends: nothing can be told.
        if (close >= xmp.size() || xmp.at(close) == '<')
            return true;
        if (givesLength(xmp.sliced(open, close - open)))
            return true;
        from = close + 1;
    }
}

} // namespace jpegtrailer

bool JpegTrailer::directoryCountsThePrimary(const QByteArray& jpeg)
{
    using namespace jpegtrailer;
    // The XMP packet and the parts of the extended one, joined in file order: an element split
    // between two parts is whole again.
    QByteArray xmp;
    const bool walked = forEachSegment(jpeg, [&](int marker, qsizetype payload, qsizetype length) {
        const QByteArrayView data = QByteArrayView(jpeg).sliced(payload, length);
        if (marker != 0xE1)
            return true;
        if (data.startsWith(QByteArrayView(XmpName)))
            xmp += data.sliced(XmpName.size());
        else if (data.startsWith(QByteArrayView(ExtendedXmpName)) && data.size() >= ExtendedXmpHeaderBytes)
            xmp += data.sliced(ExtendedXmpHeaderBytes);
        return true;
    });
    // Markers this walk cannot follow leave nothing to tell: the directory may be anywhere.
    return !walked || primaryHasLength(xmp);
}

bool JpegTrailer::carryOver(const QByteArray& original, qsizetype originalEnd, QByteArray& rewritten)
{
    if (originalEnd >= original.size())
        return true;
    if (originalEnd < 0 || directoryCountsThePrimary(original.left(originalEnd))) {
        qCDebug(lcSave) << "the container directory gives the first picture's length; not rewritten";
        return false;
    }
    if (!jpegtrailer::moveIndex(original, originalEnd, rewritten)) {
        qCDebug(lcSave) << "the multi-picture index does not point past the first picture; not rewritten";
        return false;
    }
    return true;
}

} // namespace mervane::core
