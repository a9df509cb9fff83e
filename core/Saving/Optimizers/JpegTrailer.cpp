#include "core/Saving/Optimizers/JpegTrailer.h"

#include "core/Saving/SaveLogging.h"

#include <QRegularExpression>
#include <QtEndian>

namespace mervane::core {
namespace jpegtrailer {

const QByteArray MultiPictureName("MPF\0", 4);
constexpr quint16 TagPictureEntries = 0xB002;
constexpr qsizetype EntryBytes = 16;

quint8 byteAt(const QByteArray& data, qsizetype at)
{
    return quint8(data.at(at));
}

// The multi-picture index: a TIFF-style header and directory inside the segment's payload, whose
// offsets count from that header.
class PictureIndex
{
public:
    PictureIndex(QByteArray& data, qsizetype header, qsizetype end)
        : m_data(data)
        , m_header(header)
        , m_end(end)
    {
        if (header + 8 > end)
            return;
        if (data.mid(header, 4) == QByteArray("II*\0", 4))
            m_little = true;
        else if (data.mid(header, 4) != QByteArray("MM\0*", 4))
            return;
        m_valid = true;
    }

    // Where the entries of the pictures lie in the data, and how many there are.
    std::optional<std::pair<qsizetype, qsizetype>> entries() const
    {
        const std::optional<quint32> ifd = m_valid ? read32(4) : std::nullopt;
        const std::optional<quint16> count = ifd ? read16(*ifd) : std::nullopt;
        if (!count)
            return std::nullopt;
        for (quint32 i = 0; i < *count; ++i) {
            const quint32 entry = *ifd + 2 + i * 12;
            const std::optional<quint16> tag = read16(entry);
            const std::optional<quint16> type = read16(entry + 2);
            const std::optional<quint32> bytes = read32(entry + 4);
            const std::optional<quint32> offset = read32(entry + 8);
            if (!tag || !type || !bytes || !offset)
                return std::nullopt;
            if (*tag != TagPictureEntries)
                continue;
            if (*type != 7 || *bytes == 0 || *bytes % EntryBytes != 0 || !read32(*offset + *bytes - 4))
                return std::nullopt;
            return std::pair(m_header + qsizetype(*offset), qsizetype(*bytes / EntryBytes));
        }
        return std::nullopt;
    }

    std::optional<quint32> read32(quint32 at) const
    {
        if (qint64(at) + 4 > m_end - m_header)
            return std::nullopt;
        const char* p = m_data.constData() + m_header + at;
        return m_little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }
    void write32(qsizetype absolute, quint32 value)
    {
        char* p = m_data.data() + absolute;
        if (m_little)
            qToLittleEndian(value, p);
        else
            qToBigEndian(value, p);
    }
    quint32 at32(qsizetype absolute) const { return *read32(quint32(absolute - m_header)); }

private:
    std::optional<quint16> read16(quint32 at) const
    {
        if (qint64(at) + 2 > m_end - m_header)
            return std::nullopt;
        const char* p = m_data.constData() + m_header + at;
        return m_little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }

    QByteArray& m_data;
    qsizetype m_header = 0;
    qsizetype m_end = 0;
    bool m_little = false;
    bool m_valid = false;
};

std::optional<qsizetype> segmentEnd(const QByteArray& jpeg, qsizetype payload)
{
    if (payload < 4)
        return std::nullopt;
    return payload - 2 + qFromBigEndian<quint16>(jpeg.constData() + payload - 2);
}

// Moves the rewritten file's index by what its first picture gained or lost; false when the
// original index does not point at pictures after the first one's end.
bool moveIndex(const QByteArray& original, qsizetype originalEnd, QByteArray& rewritten)
{
    const std::optional<qsizetype> before = JpegTrailer::payloadOf(original, 0xE2, MultiPictureName);
    if (!before)
        return true;
    const std::optional<qsizetype> after = JpegTrailer::payloadOf(rewritten, 0xE2, MultiPictureName);
    const std::optional<qsizetype> beforeEnd = segmentEnd(original, *before);
    const std::optional<qsizetype> afterEnd = after ? segmentEnd(rewritten, *after) : std::nullopt;
    if (!afterEnd || original.mid(*before, *beforeEnd - *before) != rewritten.mid(*after, *afterEnd - *after))
        return false;
    QByteArray readable = original;
    const PictureIndex old(readable, *before + MultiPictureName.size(), *beforeEnd);
    PictureIndex moved(rewritten, *after + MultiPictureName.size(), *afterEnd);
    const std::optional<std::pair<qsizetype, qsizetype>> entries = old.entries();
    if (!entries)
        return false;
    const qsizetype oldHeader = *before + MultiPictureName.size();
    const qsizetype newHeader = *after + MultiPictureName.size();
    const qsizetype shift = *after - *before;
    for (qsizetype i = 0; i < entries->second; ++i) {
        const qsizetype entry = entries->first + i * EntryBytes;
        const quint32 size = old.at32(entry + 4);
        const quint32 offset = old.at32(entry + 8);
        if (i == 0) {
            // The first picture: at the index's own file, its length the rewritten one.
            if (offset != 0)
                return false;
            moved.write32(entry + shift + 4, quint32(rewritten.size()));
            continue;
        }
        if (offset == 0 && size == 0)
            continue; // an entry for no picture
        const qint64 at = qint64(oldHeader) + offset;
        if (at < originalEnd || at + size > original.size() || byteAt(original, at) != 0xFF
            || byteAt(original, at + 1) != 0xD8)
            return false;
        const qint64 movedTo = at - originalEnd + rewritten.size() - newHeader;
        if (movedTo < 0 || movedTo > 0xFFFFFFFFLL)
            return false;
        moved.write32(entry + shift + 8, quint32(movedTo));
    }
    return true;
}

// A container directory (XMP) that gives the primary picture's length would be wrong afterwards.
bool directoryCountsThePrimary(const QByteArray& header)
{
    static const QRegularExpression length(QStringLiteral("Item:Length\\s*=\\s*[\"'](\\d+)[\"']"));
    const QByteArray primary("Item:Semantic=\"Primary\"");
    for (qsizetype at = header.indexOf(primary); at >= 0; at = header.indexOf(primary, at + 1)) {
        const qsizetype open = header.lastIndexOf('<', at);
        const qsizetype close = header.indexOf('>', at);
        if (open < 0 || close < 0)
            return true;
        const QString element = QString::fromLatin1(header.mid(open, close - open));
        const QRegularExpressionMatch match = length.match(element);
        if (match.hasMatch() && match.captured(1).toULongLong() != 0)
            return true;
    }
    return false;
}

} // namespace jpegtrailer

std::optional<qsizetype> JpegTrailer::payloadOf(const QByteArray& jpeg, int marker, const QByteArray& name)
{
    if (jpeg.size() < 4 || jpegtrailer::byteAt(jpeg, 0) != 0xFF || jpegtrailer::byteAt(jpeg, 1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpegtrailer::byteAt(jpeg, at) != 0xFF)
            return std::nullopt;
        while (at < jpeg.size() && jpegtrailer::byteAt(jpeg, at) == 0xFF)
            ++at; // fill bytes
        if (at + 3 > jpeg.size())
            return std::nullopt;
        const int found = jpegtrailer::byteAt(jpeg, at++);
        if (found == 0xDA || found == 0xD9)
            return std::nullopt; // the first scan, or the end
        if (found == 0x01 || (found >= 0xD0 && found <= 0xD7))
            continue; // markers without a length
        const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at);
        if (length < 2 || at + length > jpeg.size())
            return std::nullopt;
        if (found == marker && jpeg.mid(at + 2, name.size()) == name)
            return at + 2;
        at += length;
    }
    return std::nullopt;
}

bool JpegTrailer::carryOver(const QByteArray& original, qsizetype originalEnd, QByteArray& rewritten)
{
    if (originalEnd >= original.size())
        return true;
    if (jpegtrailer::directoryCountsThePrimary(original.left(originalEnd))) {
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
