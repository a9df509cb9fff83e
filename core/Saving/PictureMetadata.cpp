/*
 * Gathers EXIF, XMP and ICC blocks from three kinds of source and hands them on as Magick++
 * profiles or JPEG segments. The three readers end alike: ICC bytes pass through usableIcc, and an
 * EXIF block without a TIFF header is dropped, so an absent and an unusable block both come out
 * empty. TiffView does all the work inside the EXIF bytes; it holds a reference, so what it writes
 * lands directly in the Exif field. markUpright first drops the thumbnail, then patches the
 * orientation and the pixel dimensions. The writers emit Exif as it stands, so such patches have
 * to be made before applyTo or toJpegSegments.
 */
#include "core/Saving/PictureMetadata.h"

#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffExifBlock.h"
#include "core/Saving/Tiff/TiffStructure.h"

#include <Magick++.h>

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mervane::core {
namespace {

// The lengths are spelled out because these prefixes contain NUL bytes, at which a plain C string
// would end: 6 is four letters and two NULs, 12 is eleven characters and one NUL.
const QByteArray exifMarker("Exif\0\0", 6);
const QByteArray xmpNamespace("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray iccName("ICC_PROFILE\0", 12);

// Orientation and the EXIF pointer are looked up in IFD0, the pixel dimensions in the directory
// that pointer leads to, and the thumbnail pair in IFD1.
constexpr std::uint16_t tagOrientation = 0x0112;
constexpr std::uint16_t tagExifIfd = 0x8769;
constexpr std::uint16_t tagPixelXDimension = 0xA002;
constexpr std::uint16_t tagPixelYDimension = 0xA003;
constexpr std::uint16_t tagThumbnailOffset = 0x0201;
constexpr std::uint16_t tagThumbnailLength = 0x0202;
constexpr std::uint16_t typeShort = 3;
constexpr std::uint16_t typeLong = 4;

// The TIFF structure of an EXIF block, read and patched in place: values move nowhere, so maker
// notes and every offset stay valid.
class TiffView
{
public:
    explicit TiffView(QByteArray& bytes)
        : m_bytes(bytes)
    {
        // A TIFF header takes eight bytes: the byte order mark and the number 42, then at 4 the
        // offset of the first directory, which firstIfd reads.
        if (bytes.size() < 8)
            return;
        if (bytes.startsWith("II*\0"))
            m_little = true;
        else if (!bytes.startsWith(QByteArray("MM\0*", 4)))
            return;
        // Set only once the byte order is known. The readers do not test it themselves, so callers
        // ask valid() before following any offset.
        m_valid = true;
    }

    bool valid() const { return m_valid; }
    std::optional<std::uint32_t> firstIfd() const { return read32(4); }

    // The offset of the 12-byte entry of a tag in the directory at `ifd`, or none.
    std::optional<std::uint32_t> entry(std::uint32_t ifd, std::uint16_t tag) const
    {
        const std::optional<std::uint16_t> count = read16(ifd);
        if (!count)
            return std::nullopt;
        for (std::uint32_t i = 0; i < *count; ++i) {
            const std::uint32_t at = ifd + 2 + i * 12;
            const std::optional<std::uint16_t> found = read16(at);
            // Reading the entry's last four bytes proves that all twelve are there. In a directory
            // cut short, tags before the cut are still found and the search ends at it.
            if (!found || !read32(at + 8))
                return std::nullopt;
            if (*found == tag)
                return at;
        }
        return std::nullopt;
    }

    // The first value of a SHORT or LONG entry.
    std::optional<std::uint32_t> value(std::uint32_t entryAt) const
    {
        const std::optional<std::uint16_t> type = read16(entryAt + 2);
        const std::optional<std::uint32_t> count = read32(entryAt + 4);
        if (!type || !count || *count < 1)
            return std::nullopt;
        // A SHORT fills the first two bytes of the four-byte value field in either byte order.
        // Big-endian 6 is stored as 00 06 00 00, which read as a LONG would give 393216.
        if (*type == typeShort)
            return read16(entryAt + 8);
        if (*type == typeLong)
            return read32(entryAt + 8);
        return std::nullopt;
    }

    // Where the directory at `ifd` keeps the offset of the next one (IFD0's: of IFD1, the thumbnail's).
    std::optional<std::uint32_t> nextLink(std::uint32_t ifd) const
    {
        const std::optional<std::uint16_t> count = read16(ifd);
        if (!count)
            return std::nullopt;
        // The link follows the two-byte count and the entries: a directory at 8 with 10 entries
        // has it at 8 + 2 + 120 = 130. Its position is returned, not its value, so that
        // dropExifThumbnail can both read it and overwrite it.
        const std::uint32_t at = ifd + 2 + std::uint32_t(*count) * 12;
        return read32(at) ? std::optional<std::uint32_t>(at) : std::nullopt;
    }
    std::optional<std::uint32_t> at32(std::uint32_t at) const { return read32(at); }
    bool set32(std::uint32_t at, std::uint32_t value) { return write(at, value, 4); }

    // Writes the first value of a single SHORT or LONG entry; false when it does not fit its type.
    bool setValue(std::uint32_t entryAt, std::uint32_t value)
    {
        const std::optional<std::uint16_t> type = read16(entryAt + 2);
        const std::optional<std::uint32_t> count = read32(entryAt + 4);
        // A single SHORT or LONG lies within the entry itself, so writing it touches nothing else
        // in the block.
        if (!type || !count || *count != 1)
            return false;
        if (*type == typeShort && value <= std::numeric_limits<std::uint16_t>::max())
            return write(entryAt + 8, value, 2);
        if (*type == typeLong)
            return write(entryAt + 8, value, 4);
        return false;
    }

private:
    std::optional<std::uint16_t> read16(std::uint32_t at) const
    {
        // The sum is made in 64 bits: an offset taken from the file can be close to the 32-bit
        // limit, where adding 2 would wrap round and pass the test.
        if (qint64(at) + 2 > m_bytes.size())
            return std::nullopt;
        const auto* p = reinterpret_cast<const std::uint8_t*>(m_bytes.constData()) + at;
        return m_little ? std::uint16_t(p[0] | p[1] << 8) : std::uint16_t(p[0] << 8 | p[1]);
    }
    std::optional<std::uint32_t> read32(std::uint32_t at) const
    {
        if (qint64(at) + 4 > m_bytes.size())
            return std::nullopt;
        const auto* p = reinterpret_cast<const std::uint8_t*>(m_bytes.constData()) + at;
        return m_little
            ? std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24
            : std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
    }
    bool write(std::uint32_t at, std::uint32_t value, int width)
    {
        if (qint64(at) + width > m_bytes.size())
            return false;
        // data() detaches a shared QByteArray first, so other copies of the same block keep their
        // old bytes.
        auto* p = reinterpret_cast<std::uint8_t*>(m_bytes.data()) + at;
        for (int i = 0; i < width; ++i) {
            // The lowest byte goes first in little-endian, the highest in big-endian: 0x1234 at
            // width 2 becomes 34 12 or 12 34.
            const int shift = m_little ? 8 * i : 8 * (width - 1 - i);
            p[i] = std::uint8_t(value >> shift);
        }
        return true;
    }

    // Not owned: the array has to outlive the view. Bounds are tested against its current size at
    // each access.
    QByteArray& m_bytes;
    bool m_little = false;
    bool m_valid = false;
};

QByteArray withoutExifMarker(QByteArray bytes)
{
    if (bytes.startsWith(exifMarker))
        bytes.remove(0, exifMarker.size());
    return bytes;
}

QByteArray magickProfile(const Magick::Image& image, const char* name)
{
    const Magick::Blob blob = image.profile(name);
    if (blob.length() == 0)
        return {};
    // A deep copy, since the blob is local and its data may not outlive this call.
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

} // namespace

PictureMetadata PictureMetadata::fromMagick(const Magick::Image& image)
{
    PictureMetadata metadata;
    // A failure costs only what was not yet read: if XMP throws, the EXIF block already stored
    // stays and is still checked below.
    try {
        metadata.Exif = withoutExifMarker(magickProfile(image, "EXIF"));
        metadata.Xmp = magickProfile(image, "XMP");
        metadata.Icc = magickProfile(image, "ICC");
        if (metadata.Icc.isEmpty())
            metadata.Icc = magickProfile(image, "ICM");
        metadata.Icc = usableIcc(metadata.Icc);
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "the profiles cannot be read:" << error.what();
    }
    if (!TiffView(metadata.Exif).valid())
        metadata.Exif.clear();
    return metadata;
}

PictureMetadata PictureMetadata::fromTiff(const QByteArray& tiff)
{
    PictureMetadata metadata;
    const std::optional<TiffStructure> structure = TiffStructure::parse(tiff);
    const std::optional<TiffStructure::Directory> first
        = structure ? structure->directory(structure->firstDirectory()) : std::nullopt;
    // Without a readable first directory all three blocks stay empty.
    if (!first)
        return metadata;
    metadata.Exif = TiffExifBlock::of(tiff);
    // TIFF keeps the XMP packet in tag 700 and the ICC profile in tag 34675.
    if (const TiffStructure::Entry* xmp = first->find(700))
        metadata.Xmp = xmp->value;
    if (const TiffStructure::Entry* icc = first->find(34675))
        metadata.Icc = usableIcc(icc->value);
    if (!TiffView(metadata.Exif).valid())
        metadata.Exif.clear();
    return metadata;
}

PictureMetadata PictureMetadata::fromJpegSegments(const QList<JpegMetadataCopy::Segment>& segments)
{
    PictureMetadata metadata;
    for (const JpegMetadataCopy::Segment& segment : segments) {
        // The first EXIF and the first XMP segment win; later ones match no branch and are passed
        // over.
        if (segment.Marker == 0xE1 && segment.Payload.startsWith(exifMarker) && metadata.Exif.isEmpty())
            metadata.Exif = withoutExifMarker(segment.Payload);
        else if (segment.Marker == 0xE1 && segment.Payload.startsWith(xmpNamespace) && metadata.Xmp.isEmpty())
            metadata.Xmp = segment.Payload.mid(xmpNamespace.size());
        // A profile may span several segments: a 12-byte name, a sequence number and a count, then data.
        else if (segment.Marker == 0xE2 && segment.Payload.startsWith(iccName) && segment.Payload.size() > 14)
            metadata.Icc += segment.Payload.mid(14);
    }
    // Checked only after joining, because the header sits in the first part while the size it
    // declares covers them all.
    metadata.Icc = usableIcc(metadata.Icc);
    if (!TiffView(metadata.Exif).valid())
        metadata.Exif.clear();
    return metadata;
}

QByteArray PictureMetadata::usableIcc(const QByteArray& profile)
{
    // The header is 128 bytes: the declared size first (big-endian), the signature "acsp" at 36.
    constexpr qsizetype headerBytes = 128;
    // The length test comes first, so the reads of the signature and of the four size bytes stay
    // inside the data.
    if (profile.size() < headerBytes || profile.mid(36, 4) != "acsp")
        return {};
    const quint32 declared = qFromBigEndian<quint32>(profile.constData());
    // Bytes beyond the declared size are accepted and kept: 560 declared and 562 held passes, 560
    // declared and 500 held does not.
    if (declared < headerBytes || declared > quint64(profile.size()))
        return {};
    return profile;
}

QByteArray PictureMetadata::exifWithMarker() const
{
    // No bare marker is made for an empty block, so applyTo sees it as empty and removes the
    // profile.
    return Exif.isEmpty() ? QByteArray() : exifMarker + Exif;
}

void PictureMetadata::applyTo(Magick::Image& image) const
{
    const auto set = [&image](const char* name, const QByteArray& bytes) {
        // An empty blob removes the image's profile of that name, so a block missing here does not
        // survive from the image.
        if (bytes.isEmpty())
            image.profile(name, Magick::Blob());
        else
            image.profile(name, Magick::Blob(bytes.constData(), std::size_t(bytes.size())));
    };
    set("EXIF", exifWithMarker());
    set("XMP", Xmp);
    set("ICC", Icc);
    // This sets the image's own field; the orientation tag inside the EXIF bytes is changed by
    // markUpright, not here.
    image.orientation(Magick::TopLeftOrientation);
}

QList<JpegMetadataCopy::Segment> PictureMetadata::toJpegSegments(const QList<JpegMetadataCopy::Segment>& keep) const
{
    QList<JpegMetadataCopy::Segment> segments;
    if (!Exif.isEmpty())
        segments.append({ 0xE1, exifWithMarker() });
    if (!Xmp.isEmpty())
        segments.append({ 0xE1, xmpNamespace + Xmp });
    if (!Icc.isEmpty()) {
        // A segment holds at most 65533 bytes after its length: 14 of them name and number the part.
        constexpr qsizetype part = 65519;
        // Rounds up: 140000 bytes need 3 parts, of 65519, 65519 and 8962 bytes.
        const qsizetype parts = (Icc.size() + part - 1) / part;
        // Number and count take one byte each, so 255 parts, or 16707345 bytes, is the limit; a
        // larger profile is left out whole.
        if (parts <= 255) {
            for (qsizetype i = 0; i < parts; ++i) {
                QByteArray payload = iccName;
                payload.append(char(i + 1));
                payload.append(char(parts));
                payload.append(Icc.mid(i * part, part));
                segments.append({ 0xE2, payload });
            }
        }
    }
    for (const JpegMetadataCopy::Segment& segment : keep) {
        // Old EXIF, XMP and ICC segments are dropped even when this metadata has no block to put
        // in their place, so stale ones never come back through `keep`.
        const bool replaced
            = (segment.Marker == 0xE1
                  && (segment.Payload.startsWith(exifMarker) || segment.Payload.startsWith(xmpNamespace)))
            || (segment.Marker == 0xE2 && segment.Payload.startsWith(iccName));
        if (!replaced)
            segments.append(segment);
    }
    return segments;
}

std::optional<int> PictureMetadata::orientation() const
{
    // TiffView wants a mutable array and this method is const. The copy shares its bytes with
    // Exif, as nothing is written.
    QByteArray bytes = Exif;
    TiffView tiff(bytes);
    const std::optional<std::uint32_t> ifd0 = tiff.valid() ? tiff.firstIfd() : std::nullopt;
    const std::optional<std::uint32_t> entry = ifd0 ? tiff.entry(*ifd0, tagOrientation) : std::nullopt;
    const std::optional<std::uint32_t> value = entry ? tiff.value(*entry) : std::nullopt;
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

void PictureMetadata::markUpright(QSize size)
{
    // The thumbnail shows the source as it was stored: turned, and before any edit.
    dropExifThumbnail();
    TiffView tiff(Exif);
    const std::optional<std::uint32_t> ifd0 = tiff.valid() ? tiff.firstIfd() : std::nullopt;
    if (!ifd0)
        return;
    // A missing tag is not added, since that would move other values; TIFF readers take its
    // absence as 1.
    if (const std::optional<std::uint32_t> entry = tiff.entry(*ifd0, tagOrientation))
        tiff.setValue(*entry, 1);
    const std::optional<std::uint32_t> exifEntry = tiff.entry(*ifd0, tagExifIfd);
    const std::optional<std::uint32_t> exifIfd = exifEntry ? tiff.value(*exifEntry) : std::nullopt;
    // By now the orientation is already set; an empty size only leaves the recorded dimensions
    // alone.
    if (!exifIfd || size.isEmpty())
        return;
    if (const std::optional<std::uint32_t> entry = tiff.entry(*exifIfd, tagPixelXDimension))
        tiff.setValue(*entry, std::uint32_t(size.width()));
    if (const std::optional<std::uint32_t> entry = tiff.entry(*exifIfd, tagPixelYDimension))
        tiff.setValue(*entry, std::uint32_t(size.height()));
}

void PictureMetadata::dropExifThumbnail()
{
    // Done in place, so that no other value moves (maker notes point into the block): IFD0 no longer
    // links to IFD1, and the thumbnail's bytes are cut off the end of the block, where cameras put
    // them, or else blanked.
    TiffView tiff(Exif);
    const std::optional<std::uint32_t> ifd0 = tiff.valid() ? tiff.firstIfd() : std::nullopt;
    const std::optional<std::uint32_t> link = ifd0 ? tiff.nextLink(*ifd0) : std::nullopt;
    const std::optional<std::uint32_t> ifd1 = link ? tiff.at32(*link) : std::nullopt;
    if (!ifd1 || *ifd1 == 0)
        return;
    std::optional<std::uint32_t> offset;
    std::optional<std::uint32_t> length;
    // A link pointing past the end has no directory to search, but it is still cleared below.
    if (*ifd1 < std::uint32_t(Exif.size())) {
        const std::optional<std::uint32_t> offsetEntry = tiff.entry(*ifd1, tagThumbnailOffset);
        const std::optional<std::uint32_t> lengthEntry = tiff.entry(*ifd1, tagThumbnailLength);
        offset = offsetEntry ? tiff.value(*offsetEntry) : std::nullopt;
        length = lengthEntry ? tiff.value(*lengthEntry) : std::nullopt;
    }
    // Cleared before the range is tested, so the thumbnail is unlinked even when its bytes cannot
    // be located.
    tiff.set32(*link, 0);
    // An offset below 8 would fall inside the TIFF header, which must survive.
    if (!offset || !length || *offset < 8 || qint64(*offset) + qint64(*length) > Exif.size())
        return;
    // With offset 5000 and length 3000, a block of 8000 bytes is cut to 5000; one of 9000 keeps
    // its size and has bytes 5000 to 7999 zeroed, because other values may follow them.
    if (qint64(*offset) + qint64(*length) == Exif.size())
        Exif.truncate(qsizetype(*offset));
    else
        std::fill(Exif.begin() + *offset, Exif.begin() + *offset + *length, '\0');
}

} // namespace mervane::core
