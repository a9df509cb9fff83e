/*
 * Recognises HEIF and AVIF data by the brands in its first bytes, and passes size and decode
 * requests to the backend object of a module. Each request fetches that object first, and a
 * missing one becomes an exception carrying the module's error text. Both decodes end at the
 * standard resolution, but only the display one converts the colours.
 */
#include "core/Imaging/HeifImageDecoder.h"

#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"

#include <QtEndian>

#include <stdexcept>

namespace mervane::core {

namespace {

IHeifBackend& heifDecoderBackend()
{
    const auto& module = HeifImageDecoder::module();
    if (!module.object)
        throw std::runtime_error(module.error.toStdString());
    return *module.object;
}

// The brands of the leading "ftyp" box: the major one and the compatible ones after it.
QList<QByteArray> ftypBrands(const QByteArray& head)
{
    if (head.size() < 16 || head.mid(4, 4) != "ftyp")
        return {};
    const quint32 boxSize = qFromBigEndian<quint32>(head.constData());
    // A size below 16, such as the format's special 0 and 1, leaves just the major brand. With
    // size 24 and 64 bytes in head, the brands at 16 and 20 follow it.
    const qsizetype end = std::min<qsizetype>(head.size(), boxSize < 16 ? 16 : qsizetype(boxSize));
    QList<QByteArray> brands { head.mid(8, 4) };
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        brands.append(head.mid(at, 4));
    return brands;
}

} // namespace

bool HeifImageDecoder::isAvifSignature(const QByteArray& head)
{
    const QList<QByteArray> brands = ftypBrands(head);
    return brands.contains("avif") || brands.contains("avis");
}

bool HeifImageDecoder::isHeifSignature(const QByteArray& head)
{
    static const QList<QByteArray> heif { "heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1",
        "msf1", "avif", "avis" };
    const QList<QByteArray> brands = ftypBrands(head);
    // Only the major brand counts here, while isAvifSignature accepts any: "mif1" with "avif"
    // listed after it passes both.
    return !brands.isEmpty() && heif.contains(brands.front());
}

LibraryModule::Instance<IHeifBackend> HeifImageDecoder::module()
{
    return LibraryModule::create<IHeifBackend>(QStringLiteral("mervane-heif"), "mervaneCreateHeifBackend");
}

QSize HeifImageDecoder::probeSize(const QByteArray& bytes)
{
    return heifDecoderBackend().probeSize(bytes);
}

QImage HeifImageDecoder::decodeForDisplay(const QByteArray& bytes, int thumbnailHeight)
{
    IHeifBackend::Metadata metadata;
    // The limit is widened before multiplying, since 2048 megabytes in bytes would overflow a
    // 32-bit int.
    QImage image = heifDecoderBackend().decode(
        bytes, quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024, thumbnailHeight, &metadata);
    DisplayColours::toSrgb(image, metadata.icc);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage HeifImageDecoder::decodeForSave(const QByteArray& bytes, quint64 maxBytes, IHeifBackend::Metadata* metadata)
{
    // Height 0 asks for the picture itself, never its thumbnail.
    QImage image = heifDecoderBackend().decode(bytes, maxBytes, 0, metadata);
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
