/*
 * Walks a PNG file chunk by chunk, to collect its metadata or to build a copy that carries other
 * metadata. Both walks start behind the signature and step by the data length plus 12, for the
 * length field, the type and the CRC. At a chunk that runs past the end, reading returns what it
 * has so far, while attaching gives up. The chunks attach() adds have the layout read() parses.
 */
#include "core/Saving/PngMetadata.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>

namespace mervane::core {
namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray xmpKeyword("XML:com.adobe.xmp");

std::uint32_t pngCrc(const QByteArray& bytes)
{
    // The remainder for each byte value, low bit first, so that a byte costs one lookup instead of
    // eight shifts. Built on the first call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> values {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ std::uint8_t(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The length field counts the data alone, but the CRC covers type and data. An empty IEND chunk
// comes to 12 bytes with the CRC 0xAE426082.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian(std::uint32_t(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian(pngCrc(body), crc.data());
    return chunk + crc;
}

// Text chunks that hold a copy of EXIF or XMP in a form of their own.
bool pngHoldsOtherCopy(const QByteArray& type, const QByteArray& data)
{
    if (type != "tEXt" && type != "zTXt" && type != "iTXt")
        return false;
    const QByteArray keyword = data.left(data.indexOf('\0'));
    return keyword == xmpKeyword || keyword.startsWith("Raw profile type exif")
        || keyword.startsWith("Raw profile type APP1") || keyword.startsWith("Raw profile type xmp");
}

QByteArray pngInflate(const QByteArray& deflated)
{
    // qUncompress wants the expected size first; it grows its buffer when the guess is short.
    QByteArray framed(4, Qt::Uninitialized);
    // 1000 deflated bytes give a guess of 4000; from 16 MiB of input on, the guess stays at 64
    // MiB.
    qToBigEndian(std::uint32_t(std::min<qsizetype>(deflated.size() * 4, 64 * 1024 * 1024)), framed.data());
    return qUncompress(framed + deflated);
}

} // namespace

PictureMetadata PngMetadata::read(const QByteArray& png)
{
    PictureMetadata metadata;
    if (!png.startsWith(pngSignature))
        return metadata;
    qsizetype at = pngSignature.size();
    while (at + 12 <= png.size()) {
        const std::uint32_t length = qFromBigEndian<std::uint32_t>(png.constData() + at);
        if (qint64(length) > png.size() - at - 12)
            break;
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, qsizetype(length));
        at += qsizetype(length) + 12;
        if (type == "eXIf") {
            metadata.Exif = data;
        } else if (type == "iCCP") {
            const qsizetype name = data.indexOf('\0');
            // The name's zero and the method byte are skipped: with the name "icc" the zero is at
            // 3 and the zlib stream starts at 5.
            if (name > 0 && name + 2 <= data.size())
                metadata.Icc = PictureMetadata::usableIcc(pngInflate(data.mid(name + 2)));
        } else if (type == "iTXt" && data.startsWith(xmpKeyword + '\0') && data.size() > xmpKeyword.size() + 3) {
            // Keyword, compression flag and method, language and translated keyword, then the text.
            const bool compressed = data.at(xmpKeyword.size() + 1) != 0;
            // The keyword has 17 characters, so its zero is at 17, the flag at 18, the method at
            // 19, and the language starts at 20. In a chunk from attach() both following fields
            // are empty: their zeros are at 20 and 21, the text starts at 22.
            const qsizetype language = data.indexOf('\0', xmpKeyword.size() + 3);
            const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
            if (translated >= 0) {
                const QByteArray text = data.mid(translated + 1);
                metadata.Xmp = compressed ? pngInflate(text) : text;
            }
        } else if (type == "IEND") {
            break;
        }
    }
    return metadata;
}

std::optional<QByteArray> PngMetadata::attach(const QByteArray& png, const PictureMetadata& metadata)
{
    if (!png.startsWith(pngSignature))
        return std::nullopt;
    QByteArray kept = pngSignature;
    bool hasProfile = false;
    bool inserted = false;
    qsizetype at = pngSignature.size();
    while (at + 12 <= png.size()) {
        const std::uint32_t length = qFromBigEndian<std::uint32_t>(png.constData() + at);
        if (qint64(length) > png.size() - at - 12)
            return std::nullopt;
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, qsizetype(length));
        const QByteArray whole = png.mid(at, qsizetype(length) + 12);
        at += qsizetype(length) + 12;
        if (type == "iCCP")
            hasProfile = true;
        // Dropped wherever they stand, even when `metadata` brings no replacement; an old copy
        // left in could contradict the new chunks.
        if (type == "eXIf" || pngHoldsOtherCopy(type, data))
            continue;
        // Only the first IDAT triggers the insertion. An iCCP chunk met before it has been copied
        // already and keeps a second profile from being added.
        if (type == "IDAT" && !inserted) {
            inserted = true;
            if (!hasProfile && metadata.iccDescribesRgb()) {
                // The name, a zero, the compression method (deflate) and the zlib stream.
                const QByteArray deflated = qCompress(metadata.Icc, 9).mid(4);
                kept += pngChunk("iCCP", QByteArray("icc\0\0", 5) + deflated);
            }
            if (!metadata.Exif.isEmpty())
                kept += pngChunk("eXIf", metadata.Exif);
            if (!metadata.Xmp.isEmpty()) {
                // Keyword, uncompressed, no language, no translated keyword, the packet.
                kept += pngChunk("iTXt", xmpKeyword + QByteArray("\0\0\0\0\0", 5) + metadata.Xmp);
            }
        }
        // Kept chunks are copied with their own length and CRC; bytes after IEND are left out.
        kept += whole;
        if (type == "IEND")
            break;
    }
    return inserted ? std::optional<QByteArray>(kept) : std::nullopt;
}

} // namespace mervane::core
