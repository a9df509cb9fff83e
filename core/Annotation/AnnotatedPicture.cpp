#include "core/Annotation/AnnotatedPicture.h"

#include "core/Annotation/AnnotationColor.h"
#include "core/Imaging/HeifImageDecoder.h"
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
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/MagickImageConversion.h"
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
Magick::Image readFrameWithMagick(const QString& path, const ImageProbe& probe)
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
    return image;
}

QImage readWithMagick(const QString& path, const ImageProbe& probe)
{
    Magick::Image image = readFrameWithMagick(path, probe);
    image.colorSpace(Magick::sRGBColorspace);
    return MagickImageConverter::toQImage(image);
}

// The same as 16-bit samples where they need more than 8 bits (MagickImageConversion::samplesOf;
// another colour space as sRGB).
QImage readDeepWithMagick(const QString& path, const ImageProbe& probe)
{
    return MagickImageConversion::samplesOf(readFrameWithMagick(path, probe));
}

int eightBit(quint16 sample)
{
    return (sample + 128) / 257;
}

// The 8-bit picture the burn-in draws on, made of 16-bit samples.
QImage eightBitOf(const QImage& deep)
{
    const bool alpha = deep.format() == QImage::Format_RGBA64;
    QImage pixels(deep.size(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < deep.height(); ++y) {
        const auto* samples = reinterpret_cast<const quint16*>(deep.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < deep.width(); ++x) {
            const quint16* s = samples + x * 4;
            out[x] = qRgba(eightBit(s[0]), eightBit(s[1]), eightBit(s[2]), alpha ? eightBit(s[3]) : 255);
        }
    }
    return pixels;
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
    } else if (MagickFormats::isHeif(format)) {
        // The viewer's decoder, which turns the pixels upright itself and reads what the program wrote
        // up to its largest picture; the imaging library's gives up long before.
        return HeifImageDecoder::decodeForSave(
            ImageFileBytes::readAll(path, InputLimits::ImageFileMaxBytes), LargePictureSave::MaxDecodedBytes, nullptr);
    }
    return readWithMagick(path, probe);
}

// What the written file keeps of the source: its EXIF, XMP and colour profile, its resolution and a
// JPEG's quality (and the bits a sample of its pixels, returned: 0 when unknown), from the imaging library's reading of
// the header and, for PNG and WebP, from the chunks it leaves aside. A format it cannot look at keeps none of them.
std::size_t readMetadata(const QFileInfo& file, const ImageProbe& probe, AnnotatedPicture& picture)
{
    if (probe.Format == MagickFormats::Jxl || MagickFormats::isCameraRaw(probe.Format))
        return 0;
    std::size_t depth = 0;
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
        depth = ping.depth();
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "no metadata is carried over from" << file.absoluteFilePath() << error.what();
    }
    return depth;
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
    const std::size_t depth = readMetadata(file, probe, picture);
    throwIfStopped(token);
    // Samples of more than 8 bits are kept as they are wherever no mark touches them.
    if (depth > 8) {
        QImage deep = readDeepWithMagick(file.absoluteFilePath(), probe);
        if (deep.format() == QImage::Format_RGBX64 || deep.format() == QImage::Format_RGBA64) {
            picture.Pixels = eightBitOf(deep);
            picture.Deep = std::move(deep);
        }
    }
    if (picture.Pixels.isNull()) {
        QImage pixels = readUpright(file.absoluteFilePath(), probe);
        if (pixels.isNull())
            throw std::runtime_error("The file is not a picture that can be read.");
        // The formats the burn-in and the encoders take without a further copy.
        picture.Pixels
            = pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    if (picture.Pixels.isNull())
        throw std::bad_alloc();
    throwIfStopped(token);
    // A TIFF written from a TIFF keeps the rest of it: its tags, directories and further pages; a
    // picture of another format takes its tags as EXIF.
    if (TiffPictureWriter::isTiffFormat(probe.Format)) {
        picture.SourceTiff = ImageFileBytes::readAll(file.absoluteFilePath(), InputLimits::ImageFileMaxBytes);
        if (picture.SourceTiff.isEmpty())
            throw std::runtime_error("The file cannot be read again.");
        picture.Metadata.takeTiffTags(picture.SourceTiff);
    }
    // The pixels written are RGB and upright; the EXIF thumbnail would show the picture without its
    // marks (a mosaic hides nothing while it is there).
    if (!picture.Metadata.iccDescribesRgb())
        picture.Metadata.Icc.clear();
    picture.Metadata.dropExifThumbnail();
    picture.Metadata.markUpright(picture.Pixels.size());
    return picture;
}

void AnnotatedPicture::keepUntouchedSamples()
{
    if (Deep.isNull() || Deep.size() != Pixels.size())
        return;
    const bool alpha = Deep.format() == QImage::Format_RGBA64;
    for (int y = 0; y < Deep.height(); ++y) {
        auto* samples = reinterpret_cast<quint16*>(Deep.scanLine(y));
        const auto* marked = reinterpret_cast<const QRgb*>(Pixels.constScanLine(y));
        for (int x = 0; x < Deep.width(); ++x) {
            quint16* s = samples + x * 4;
            const QRgb m = marked[x];
            const int a = Pixels.hasAlphaChannel() ? qAlpha(m) : 255;
            if (qRed(m) == eightBit(s[0]) && qGreen(m) == eightBit(s[1]) && qBlue(m) == eightBit(s[2])
                && (!alpha || a == eightBit(s[3])))
                continue;
            // A mark's pixel: what the burn-in made of it.
            s[0] = quint16(qRed(m) * 257);
            s[1] = quint16(qGreen(m) * 257);
            s[2] = quint16(qBlue(m) * 257);
            if (alpha)
                s[3] = quint16(a * 257);
        }
    }
}

bool AnnotatedPicture::inBlackAndWhite(const std::vector<ImageAnnotation>& annotations)
{
    // Opaque black or white, or (where `clear` allows) fully transparent.
    const auto blackOrWhite = [](const QString& text, bool clear) {
        const std::optional<QColor> colour = AnnotationColor::parse(text.trimmed());
        if (!colour)
            return false;
        if (clear && colour->alpha() == 0)
            return true;
        const QRgb rgb = colour->rgba();
        return qAlpha(rgb) == 255 && (rgb & 0xFFFFFF) % 0xFFFFFF == 0;
    };
    for (const ImageAnnotation& a : annotations) {
        switch (a.Tool) {
        case AnnotationTool::Select:
            break;
        case AnnotationTool::Text:
            if (!a.Text.trimmed().isEmpty()
                && (!blackOrWhite(a.StrokeColor, false) || !blackOrWhite(a.TextBackgroundColor, true)))
                return false;
            break;
        case AnnotationTool::Mosaic:
            // Only a full cover of black or white: pixel blocks and blurs are grey.
            if (a.MosaicStyle != MosaicStyle::SolidColor || a.MosaicColorStrength < 100
                || !blackOrWhite(a.MosaicColor, false))
                return false;
            break;
        default:
            if (!blackOrWhite(a.StrokeColor, false))
                return false;
            break;
        }
    }
    return true;
}

} // namespace mervane::core
