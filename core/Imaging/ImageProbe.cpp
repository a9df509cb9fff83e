#include "core/Imaging/ImageProbe.h"

#include "core/Exif/ExifOrientationHelper.h"
#include "core/Imaging/HeifImageDecoder.h"
#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/InputLimits.h"

#include <stdexcept>

namespace mervane::core {

namespace {

// Enough for every signature in ImageMagick's magic table and for an SVG's opening tags.
constexpr qint64 HeadBytes = 4096;

QByteArray readHead(const QFileInfo& file)
{
    return ImageFileBytes::readHead(file.absoluteFilePath(), HeadBytes);
}

QString formatOf(const QByteArray& head, const QFileInfo& file, ImageTrust trust)
{
    if (head.isEmpty())
        throw std::runtime_error("Image file is empty.");
    const QString byExtension = MagickFormats::fromExtension(file.suffix());
    // Camera raw files are TIFF-like (or have no known signature): their extension decides, as
    // ImageMagick's raw coders do.
    if (MagickFormats::isCameraRaw(byExtension)) {
        const QString sniffed = MagickFormats::sniff(head, file.suffix());
        if (sniffed.isEmpty() || sniffed == QLatin1String("TIFF"))
            return byExtension;
    }
    QString format = MagickFormats::sniff(head, file.suffix());
    if (format.isEmpty())
        format = byExtension;
    format
        = format == MagickFormats::Jxl || MagickFormats::isSvg(format) ? format : MagickFormats::identifierFor(format);
    if (format == MagickFormats::Unknown)
        throw std::runtime_error("The image format is not known.");
    // Formats with their own readers never reach ImageMagick; the rest must pass its check.
    const bool ownReader
        = format == MagickFormats::Jxl || MagickFormats::isSvg(format) || MagickFormats::isCameraRaw(format);
    if (!ownReader)
        MagickSafety::requireReadable(format, trust);
    return format;
}

} // namespace

QString ImageProbe::detectFormat(const QFileInfo& file, ImageTrust trust)
{
    return formatOf(readHead(file), file, trust);
}

ImageProbe ImageProbe::probeFile(const QFileInfo& file, ImageTrust trust)
{
    const QByteArray head = readHead(file);
    ImageProbe probe;
    probe.Format = formatOf(head, file, trust);
    const QString path = file.absoluteFilePath();
    const bool ownReader = probe.Format == MagickFormats::Jxl || MagickFormats::isSvg(probe.Format)
        || MagickFormats::isCameraRaw(probe.Format) || MagickFormats::isHeif(probe.Format);
    if (ownReader || MagickFormats::isCommonRaster(probe.Format) || MagickFormats::isGif(probe.Format)
        || MagickFormats::isWebp(probe.Format)) {
        // The routes for these read their own headers; only the orientation is needed here. JPEG XL
        // and HEIF pictures come out of their decoders upright.
        const bool upright = MagickFormats::isSvg(probe.Format) || probe.Format == MagickFormats::Jxl
            || MagickFormats::isHeif(probe.Format);
        if (!upright)
            probe.Orientation = ExifOrientationHelper::GetImageOrientation(path);
        // A HEIF file's size is known without decoding: from libheif, as the imaging library's ping told it.
        if (MagickFormats::isHeif(probe.Format))
            probe.Size = HeifImageDecoder::probeSize(ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes));
        return probe;
    }
    ensureMagickInitialized();
    Magick::Image image;
    image.quiet(true);
    MagickPerformanceReader::pingFile(file, image, probe.Format, trust);
    ImageProbe pinged = fromMagick(image);
    pinged.Format = probe.Format;
    // ImageMagick does not expose the EXIF data of every format (PSD, for one); Exiv2 reads it.
    if (pinged.Orientation == ExifOrientation::Undefined)
        pinged.Orientation = ExifOrientationHelper::GetImageOrientation(path);
    return pinged;
}

ImageProbe ImageProbe::fromMagick(const Magick::Image& image)
{
    ImageProbe probe;
    probe.Format = MagickFormats::identifierFor(QString::fromStdString(image.magick()));
    probe.Size = QSize(static_cast<int>(image.columns()), static_cast<int>(image.rows()));
    probe.DpiX = image.xResolution();
    probe.DpiY = image.yResolution();
    probe.Orientation = ExifOrientationHelper::GetImageOrientation(image);
    probe.Magick = image;
    return probe;
}

} // namespace mervane::core
