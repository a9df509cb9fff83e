#include "core/Annotation/AnnotatedPicture.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/OrientationTransform.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Imaging/RawImageDecoder.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/Webp/WebpMetadata.h"

#include <Magick++.h>

#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace mervane::core {
namespace {

void throwIfStopped(const std::stop_token& token)
{
    if (token.stop_requested())
        throw std::runtime_error("The save was cancelled.");
}

// The first frame by the imaging library, turned upright as the display copy of such a file is.
QImage readWithMagick(const QString& path, const ImageProbe& probe)
{
    ensureMagickInitialized();
    Magick::Image image;
    image.quiet(true); // warnings are not failures
    image.subImage(0);
    image.subRange(1);
    if (!MagickBlobReader::read(
            image, ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes), u'.' + QFileInfo(path).suffix()))
        throw std::runtime_error("The file is not a picture that can be read.");
    MagickOrientation::autoOrient(image, probe.Orientation);
    image.page(Magick::Geometry(0, 0, 0, 0));
    image.colorSpace(Magick::sRGBColorspace);
    return MagickImageConverter::toQImage(image);
}

// The pixels as stored, then turned by the probe's orientation: the route of the display copy.
QImage readUpright(const QString& path, const ImageProbe& probe)
{
    const QString& format = probe.Format;
    if (MagickFormats::isCommonRaster(format) || MagickFormats::isGif(format) || MagickFormats::isWebp(format)) {
        const QByteArray qtFormat = MagickFormats::qtFormatFor(format);
        // CMYK and YCCK JPEG files give a null picture here; the imaging library reads them.
        QImage stored = qtFormat == "jpeg" ? JpegDecoder::decode(path, JpegDecoder::Colours::AsStored)
                                           : QtImageReading::readFull(path, qtFormat);
        if (!stored.isNull())
            return OrientationTransform::apply(stored, probe.Orientation);
    } else if (format == MagickFormats::Jxl) {
        // libjxl turns the pixels upright itself.
        return JxlImageDecoder::decode(ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes));
    } else if (MagickFormats::isCameraRaw(format)) {
        return RawImageDecoder::decode(path);
    }
    return readWithMagick(path, probe);
}

// What the written file keeps of the source: its EXIF, XMP and colour profile, its resolution and a
// JPEG's quality, from the imaging library's reading of the header and, for PNG and WebP, from the
// chunks it leaves aside. A format it cannot look at keeps none of them.
void readMetadata(const QFileInfo& file, const ImageProbe& probe, AnnotatedPicture& picture)
{
    if (probe.Format == MagickFormats::Jxl || MagickFormats::isCameraRaw(probe.Format))
        return;
    try {
        ensureMagickInitialized();
        Magick::Image ping;
        ping.quiet(true);
        MagickPerformanceReader::pingFile(file, ping, probe.Format, ImageTrust::Trusted);
        picture.Metadata = PictureMetadata::fromMagick(ping);
        if (probe.Format == u"JPEG")
            picture.Quality = int(ping.quality());
        const double perMetre = ping.resolutionUnits() == Magick::PixelsPerInchResolution ? 100 / 2.54
            : ping.resolutionUnits() == Magick::PixelsPerCentimeterResolution             ? 100.0
                                                                                          : 0.0;
        if (perMetre > 0 && ping.xResolution() > 0 && ping.yResolution() > 0)
            picture.DotsPerMetre = QSize(
                int(std::lround(ping.xResolution() * perMetre)), int(std::lround(ping.yResolution() * perMetre)));
        const bool png = MagickFormats::isCommonRaster(probe.Format) && probe.Format.startsWith(u"PNG");
        if (png || MagickFormats::isWebp(probe.Format)) {
            const QByteArray bytes = ImageFileBytes::readAll(file.absoluteFilePath(), InputLimits::ImageFileMaxBytes);
            picture.Metadata.fillFrom(png ? PngMetadata::read(bytes) : WebpMetadata::read(bytes));
        }
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "no metadata is carried over from" << file.absoluteFilePath() << error.what();
    }
}

} // namespace

AnnotatedPicture AnnotatedPicture::read(const QString& sourcePath, std::stop_token token)
{
    const QFileInfo file(QFileInfo(sourcePath).absoluteFilePath());
    if (!file.isFile())
        throw std::runtime_error("The file cannot be read: it is missing or is no regular file.");
    throwIfStopped(token);
    const ImageProbe probe = ImageProbe::probeFile(file, ImageTrust::Trusted);
    AnnotatedPicture picture;
    QImage pixels = readUpright(file.absoluteFilePath(), probe);
    if (pixels.isNull())
        throw std::runtime_error("The file is not a picture that can be read.");
    // The formats the burn-in and the encoders take without a further copy.
    picture.Pixels = pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    pixels = QImage();
    if (picture.Pixels.isNull())
        throw std::bad_alloc();
    throwIfStopped(token);
    readMetadata(file, probe, picture);
    // A TIFF written from a TIFF keeps the rest of it: its tags, directories and further pages.
    if (TiffPictureWriter::isTiffFormat(probe.Format)) {
        picture.SourceTiff = ImageFileBytes::readAll(file.absoluteFilePath(), InputLimits::ImageFileMaxBytes);
        if (picture.SourceTiff.isEmpty())
            throw std::runtime_error("The file cannot be read again.");
    }
    // The pixels written are RGB and upright; the EXIF thumbnail would show the picture without its
    // marks (a mosaic hides nothing while it is there).
    if (!picture.Metadata.iccDescribesRgb())
        picture.Metadata.Icc.clear();
    picture.Metadata.dropExifThumbnail();
    picture.Metadata.markUpright(picture.Pixels.size());
    return picture;
}

} // namespace mervane::core
