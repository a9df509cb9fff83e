#include "core/Saving/Png/PngMetadata.h"

#include "core/Saving/Png/ParallelPngEncoder.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace mervane::core {
namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray xmpKeyword("XML:com.adobe.xmp");

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    return ParallelPngEncoder::chunk(type, data);
}

void appendBigEndian32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray profileChunk(const QByteArray& icc)
{
    // The name, a zero, the compression method (deflate) and the zlib stream.
    return pngChunk("iCCP", QByteArray("icc\0\0", 5) + qCompress(icc, 9).mid(4));
}

QByteArray xmpChunk(const QByteArray& xmp)
{
    // Keyword, uncompressed, no language, no translated keyword, the packet.
    return pngChunk("iTXt", xmpKeyword + QByteArray("\0\0\0\0\0", 5) + xmp);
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
            if (name > 0 && name + 2 <= data.size())
                metadata.Icc = PictureMetadata::usableIcc(pngInflate(data.mid(name + 2)));
        } else if (type == "iTXt" && data.startsWith(xmpKeyword + '\0') && data.size() > xmpKeyword.size() + 3) {
            // Keyword, compression flag and method, language and translated keyword, then the text.
            const bool compressed = data.at(xmpKeyword.size() + 1) != 0;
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
        if (type == "eXIf" || pngHoldsOtherCopy(type, data))
            continue;
        // Before the palette, where it has one: a reader takes a profile only before it.
        if ((type == "PLTE" || type == "IDAT") && !inserted) {
            inserted = true;
            if (!hasProfile && metadata.iccDescribesRgb())
                kept += profileChunk(metadata.Icc);
            if (!metadata.Exif.isEmpty())
                kept += pngChunk("eXIf", metadata.Exif);
            if (!metadata.Xmp.isEmpty())
                kept += xmpChunk(metadata.Xmp);
        }
        kept += whole;
        if (type == "IEND")
            break;
    }
    return inserted ? std::optional<QByteArray>(kept) : std::nullopt;
}

bool PngMetadata::isPictureText(const QString& keyword)
{
    // The imaging library's properties have names spaced by a colon ("date:create", "exif:Make"),
    // like the XMP and raw-profile keys; "signature" is a checksum it works out.
    if (keyword.isEmpty() || keyword.size() > 79 || keyword.contains(u':') || keyword.startsWith(u' ')
        || keyword.endsWith(u' '))
        return false;
    const QString lower = keyword.toLower();
    if (lower == u"signature" || lower == u"density" || lower == u"units" || lower.startsWith(u"raw profile type"))
        return false;
    for (const QChar c : keyword) {
        if (c.unicode() < 0x20 || (c.unicode() > 0x7e && c.unicode() < 0xa1) || c.unicode() > 0xff)
            return false;
    }
    return true;
}

QByteArray PngMetadata::chunksFor(const PictureMetadata& metadata, const Extras& extras)
{
    QByteArray chunks;
    if (metadata.iccDescribesRgb()) {
        chunks += profileChunk(metadata.Icc);
    } else {
        // sRGB (perceptual), with the gamma and primaries that older readers use instead.
        chunks += pngChunk("sRGB", QByteArray(1, '\0'));
        QByteArray gamma;
        appendBigEndian32(gamma, 45455);
        chunks += pngChunk("gAMA", gamma);
        QByteArray primaries;
        for (const std::uint32_t value : { 31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u })
            appendBigEndian32(primaries, value);
        chunks += pngChunk("cHRM", primaries);
    }
    if (extras.pixelsPerMetre && extras.pixelsPerMetre->first > 0 && extras.pixelsPerMetre->second > 0) {
        QByteArray physical;
        appendBigEndian32(physical, extras.pixelsPerMetre->first);
        appendBigEndian32(physical, extras.pixelsPerMetre->second);
        physical.append('\1'); // the unit is the metre
        chunks += pngChunk("pHYs", physical);
    }
    if (!metadata.Exif.isEmpty())
        chunks += pngChunk("eXIf", metadata.Exif);
    if (!metadata.Xmp.isEmpty())
        chunks += xmpChunk(metadata.Xmp);
    for (const auto& [keyword, text] : extras.texts) {
        if (!isPictureText(keyword) || text.contains(QChar(0)))
            continue;
        const QByteArray key = keyword.toLatin1();
        // Latin-1 text in tEXt; any other in iTXt as UTF-8 (not compressed, no language).
        bool latin1 = true;
        for (const QChar c : text)
            latin1 = latin1 && c.unicode() <= 0xff;
        if (latin1)
            chunks += pngChunk("tEXt", key + '\0' + text.toLatin1());
        else
            chunks += pngChunk("iTXt", key + QByteArray("\0\0\0\0\0", 5) + text.toUtf8());
    }
    return chunks;
}

} // namespace mervane::core
