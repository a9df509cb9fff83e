/*
 * Builds a whole PNG file from a picture and its metadata, leaving the pixel work to
 * ParallelPngEncoder. The overload for imaging-library pictures reads samples, resolution and
 * texts from its source, then calls the QImage overload. That one fills the encoder's options and
 * has PngMetadata turn the metadata into finished chunks, which go in before the image data. A
 * null picture gives an empty result.
 */
#include "core/Saving/Png/PngFileEncoder.h"

#include "core/Imaging/MagickSetup.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/SaveLogging.h"

#include <Magick++.h>

#include <cmath>

namespace mervane::core {
namespace {

// The picture's resolution in pixels per metre, when it is given in a unit.
std::optional<std::pair<quint32, quint32>> pngPixelsPerMetre(const MagickCore::Image& image)
{
    // Without a known unit the scale stays 0, so both values come out as 0 and are refused below.
    // At 300 pixels per inch, 300 * 100 / 2.54 rounds to 11811.
    double scale = 0;
    if (image.units == MagickCore::PixelsPerInchResolution)
        scale = 100 / 2.54;
    else if (image.units == MagickCore::PixelsPerCentimeterResolution)
        scale = 100;
    const double x = std::round(image.x_resolution * scale);
    const double y = std::round(image.y_resolution * scale);
    // Put as a negated condition so that NaN, which fails every comparison, is refused too. The
    // upper limit keeps the casts below within what a quint32 holds.
    if (!(x >= 1 && y >= 1 && x < 4.0e9 && y < 4.0e9))
        return std::nullopt;
    return std::pair<quint32, quint32>(quint32(x), quint32(y));
}

// The picture's own texts among the imaging library's properties (a JPEG's comment, a PNG's
// texts).
QList<std::pair<QString, QString>> pngTextsOf(const MagickCore::Image& image)
{
    QList<std::pair<QString, QString>> texts;
    // The walk's position is kept with the image, so it has to be put back to the start before the
    // first name is asked for.
    MagickCore::ResetImagePropertyIterator(&image);
    while (const char* name = MagickCore::GetNextImageProperty(&image)) {
        const QString keyword = QString::fromUtf8(name);
        if (!PngMetadata::isPictureText(keyword))
            continue;
        if (const char* value = MagickCore::GetImageProperty(&image, name))
            texts.append({ keyword, QString::fromUtf8(value) });
    }
    return texts;
}

} // namespace

qint64 PngFileEncoder::workingBytes(qint64 pixels, int bytesPerPixel)
{
    // The bands being filtered take a few megabytes for each thread.
    constexpr qint64 bands = 64LL * 1024 * 1024;
    // 10 million pixels of 4 bytes give 80,000,000 + 67,108,864 = 147,108,864 bytes.
    return 2 * pixels * bytesPerPixel + bands;
}

std::optional<QByteArray> PngFileEncoder::encode(const QImage& image, const PictureMetadata& metadata,
    const PngMetadata::Extras& extras, const PngEncodeSettings& settings)
{
    if (image.isNull())
        return std::nullopt;
    ParallelPngEncoder::Options options;
    options.threads = settings.threads;
    options.level
        = settings.optimise ? ParallelPngEncoder::OptimisedCompressionLevel : ParallelPngEncoder::CompressionLevel;
    // A grey PNG cannot carry a colour profile for RGB.
    options.allowGrey = !metadata.iccDescribesRgb();
    // The chunks copy the profile, EXIF and XMP, so building them can run out of memory; that ends
    // in an empty result, as it does in the encoder.
    try {
        options.chunksBeforeData = PngMetadata::chunksFor(metadata, extras);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return ParallelPngEncoder::encode(image, options);
}

std::optional<QByteArray> PngFileEncoder::encode(
    const Magick::Image& source, const PictureMetadata& metadata, const PngEncodeSettings& settings)
{
    ensureMagickInitialized();
    // Magick++'s exceptions derive from std::exception, so one handler takes both these and a
    // failed allocation.
    try {
        const QImage pixels = MagickImageConversion::samplesOf(source);
        if (pixels.isNull())
            return std::nullopt;
        PngMetadata::Extras extras;
        extras.pixelsPerMetre = pngPixelsPerMetre(*source.constImage());
        extras.texts = pngTextsOf(*source.constImage());
        return encode(pixels, metadata, extras, settings);
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "the PNG could not be encoded:" << error.what();
        return std::nullopt;
    }
}

} // namespace mervane::core
