/*
 * Copies a PNG chunk by chunk into a new array and exchanges the EXIF and XMP chunks on the way.
 * Two flags tell whether each new block is already written or not wanted, and they decide between
 * writing, dropping and inserting. Kept chunks are copied with their stored CRC, which is not
 * verified; new chunks get a computed one.
 */
#include "core/Exif/PngMetadataChunks.h"

#include <zlib.h>

namespace mervane::core {

namespace {

quint32 pngChunkLength(const QByteArray& b, qsizetype at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8)
        | quint8(b[at + 3]);
}

void appendPngNumber(QByteArray& out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

bool isPngTextChunk(const QByteArray& type)
{
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// The keyword of a text chunk: its data up to the first zero byte.
QByteArray pngKeywordOf(const QByteArray& data)
{
    const qsizetype end = data.indexOf('\0');
    return end < 0 ? QByteArray() : data.left(end);
}

const QByteArray pngXmpKeyword("XML:com.adobe.xmp");

// Keyword, no compression, no language, no translated keyword, then the packet as UTF-8.
QByteArray pngXmpChunkData(const QByteArray& packet)
{
    // The five zeros are the end of the keyword, the compression flag, the compression method, the
    // empty language tag and the empty translated keyword.
    return pngXmpKeyword + QByteArray("\0\0\0\0\0", 5) + packet;
}

} // namespace

QByteArray PngMetadataChunks::chunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size() + 12);
    appendPngNumber(out, quint32(data.size()));
    out.append(type, 4).append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    // The CRC covers type and data but not the length field, hence the start at byte 4 and the 4
    // added to the size.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.constData() + 4), uInt(data.size() + 4));
    appendPngNumber(out, quint32(crc));
    return out;
}

std::optional<QByteArray> PngMetadataChunks::rewrite(
    const QByteArray& png, const QByteArray& exifBlock, const std::optional<QByteArray>& xmpPacket)
{
    if (!png.startsWith(Signature))
        return std::nullopt;
    QByteArray out = Signature;
    // The spare 64 bytes cover the framing of both new chunks: 12 + 12, plus 17 + 5 in front of
    // the XMP packet, make 46.
    out.reserve(png.size() + exifBlock.size() + (xmpPacket ? xmpPacket->size() : 0) + 64);
    // An empty block counts as placed from the start, so old eXIf chunks are dropped and no new
    // one is written.
    bool exifPlaced = exifBlock.isEmpty();
    bool xmpPlaced = !xmpPacket;
    qsizetype pos = Signature.size();
    while (pos + 12 <= png.size()) {
        const qsizetype length = pngChunkLength(png, pos);
        if (length > png.size() - pos - 12)
            return std::nullopt;
        const QByteArray type = png.mid(pos + 4, 4);
        const qsizetype whole = length + 12;
        const auto keep = [&] { out.append(png.constData() + pos, whole); };
        // Blocks without a place so far go in before the first IDAT. Setting both flags also means
        // that an eXIf or XMP chunk found after this point is dropped instead of written a second
        // time.
        if (type == "IDAT" && !(exifPlaced && xmpPlaced)) {
            if (!exifPlaced)
                out.append(chunk("eXIf", exifBlock));
            if (!xmpPlaced)
                out.append(chunk("iTXt", pngXmpChunkData(*xmpPacket)));
            exifPlaced = xmpPlaced = true;
        }
        if (type == "eXIf") {
            // The first one takes the new block; any other copy goes.
            if (!exifPlaced)
                out.append(chunk("eXIf", exifBlock));
            exifPlaced = true;
        } else if (isPngTextChunk(type)) {
            // A PNG keyword has at most 79 bytes, so 80 are enough to include its end, and a long
            // text is not copied just to read its name.
            const QByteArray keyword = pngKeywordOf(png.mid(pos + 8, qMin<qsizetype>(length, 80)));
            if (keyword == "Raw profile type exif" || keyword == "Raw profile type APP1") {
                // The old text form of EXIF: dropped.
            } else if (xmpPacket && keyword == pngXmpKeyword) {
                if (!xmpPlaced)
                    out.append(chunk("iTXt", pngXmpChunkData(*xmpPacket)));
                xmpPlaced = true;
            } else {
                keep();
            }
        } else {
            keep();
        }
        pos += whole;
        if (type == "IEND") {
            // Whatever follows the end stays as it was.
            out.append(png.constData() + pos, png.size() - pos);
            // A block still waiting here means the file had no IDAT chunk, and the result is
            // nothing instead of a file that lacks the metadata.
            return exifPlaced && xmpPlaced ? std::optional<QByteArray>(out) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace mervane::core
