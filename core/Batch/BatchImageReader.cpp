#include "core/Batch/BatchImageReader.h"

#include "core/Exif/JpegMetadataSegments.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/MagickImageConversion.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace mervane::core {
namespace {

// Metadata segments sit before the first scan, within the first few hundred kilobytes.
constexpr qint64 batchHeadBytes = 512 * 1024;

bool batchLooksLikeJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(3);
    return head.size() == 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

// The EXIF block of a JPEG as the imaging library keeps it ("Exif\0\0" and the TIFF data).
std::optional<QByteArray> batchExifBlock(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(batchHeadBytes);
    const std::optional<JpegMetadataSegments::Layout> layout = JpegMetadataSegments::scan(head);
    if (!layout || !layout->exif || layout->exifPayload.isEmpty())
        return std::nullopt;
    return JpegMetadataSegments::ExifHeader + layout->exifPayload;
}

Magick::Image batchFromReducedJpeg(const QString& path, int eighths)
{
    const QImage reduced = JpegDecoder::decodeReduced(path, eighths);
    if (reduced.isNull())
        throw std::runtime_error("The JPEG data cannot be reduced.");
    Magick::Image image;
    if (reduced.format() == QImage::Format_RGB32 && reduced.bytesPerLine() == qsizetype(reduced.width()) * 4) {
        // RGB32 is B, G, R, pad in memory: handed over as it is, without a copy into another layout.
        image = Magick::Image(std::size_t(reduced.width()), std::size_t(reduced.height()), "BGRP", Magick::CharPixel,
            reduced.constBits());
    } else {
        image = MagickImageConversion::toMagick(reduced);
    }
    image.magick("JPEG");
    if (const std::optional<QByteArray> exif = batchExifBlock(path))
        image.profile("EXIF", Magick::Blob(exif->constData(), std::size_t(exif->size())));
    return image;
}

} // namespace

int BatchImageReader::reductionFor(QSize stored, QSize wanted)
{
    if (stored.isEmpty() || wanted.isEmpty())
        return 8;
    // Only halving steps, and only while at least twice the wanted size remains for the resample that
    // follows: a DCT reduction aliases fine detail, and closer to the wanted size the result ends far
    // from a proper resample (a 6000-pixel photo reduced by 1/2 and resampled to 1920 pixels is about
    // 38 dB from a Lanczos resample of the whole picture; decoded whole it is above 50 dB).
    for (const int eighths : { 1, 2, 4 }) {
        // libjpeg rounds reduced sides up.
        const qint64 width = (qint64(stored.width()) * eighths + 7) / 8;
        const qint64 height = (qint64(stored.height()) * eighths + 7) / 8;
        if (width >= 2 * qint64(wanted.width()) && height >= 2 * qint64(wanted.height()))
            return eighths;
    }
    return 8;
}

Magick::Image BatchImageReader::read(const QString& path, const std::function<std::optional<QSize>(QSize)>& sizeFor)
{
    ensureMagickInitialized();
    if (batchLooksLikeJpeg(path)) {
        if (const std::optional<QSize> stored = JpegDecoder::readSize(path)) {
            const std::optional<QSize> wanted = sizeFor(*stored);
            const int eighths = wanted ? reductionFor(*stored, *wanted) : 8;
            if (eighths < 8) {
                try {
                    return batchFromReducedJpeg(path, eighths);
                } catch (const std::exception&) {
                    // CMYK and other files libjpeg does not turn into RGB: the imaging library reads them.
                }
            }
        }
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The file cannot be opened.");
    if (file.size() > InputLimits::ImageFileMaxBytes)
        throw std::runtime_error("The file is too large.");
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        throw std::runtime_error("The file is empty.");
    Magick::Image image;
    if (!MagickBlobReader::read(image, data, u'.' + QFileInfo(path).suffix()))
        throw std::runtime_error("The file is no image that can be decoded.");
    return image;
}

} // namespace mervane::core
