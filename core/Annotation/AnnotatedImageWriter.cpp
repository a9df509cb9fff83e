#include "core/Annotation/AnnotatedImageWriter.h"

#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/Png/PngFileEncoder.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"

#include <Magick++.h>

#include <cmath>

namespace mervane::core {
namespace {

// Each pixel as black or white, whichever is nearer (its mean): a bilevel page's marks of black and
// white keep the page's kind, their soft edges drawn hard.
QImage annotatedBlackAndWhite(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = pixels[x];
            pixels[x] = qRed(p) + qGreen(p) + qBlue(p) >= 3 * 128 ? 0xFFFFFFFF : 0xFF000000;
        }
    }
    return result;
}

// The picture a TIFF is written of: 16-bit samples where the source had them; black and white on a
// bilevel page that took only black and white marks.
QImage annotatedTiffPixels(const AnnotatedPicture& picture)
{
    if (!picture.Deep.isNull())
        return picture.Deep;
    const std::optional<TiffPageLayout> page = TiffPictureWriter::firstPageLayout(picture.SourceTiff);
    if (picture.BlackAndWhiteMarks && page && page->isGrey() && page->bitsPerSample == 1 && !page->hasAlpha()
        && !picture.Pixels.hasAlphaChannel())
        return annotatedBlackAndWhite(picture.Pixels);
    return picture.Pixels;
}

} // namespace

std::optional<QByteArray> AnnotatedImageWriter::encode(const AnnotatedPicture& picture, const QString& extension)
{
    const QImage& pixels = picture.Pixels;
    // A picture in memory has no format of its own to fall back to.
    if (pixels.isNull()
        || (!ImageFileEncoder::magickFormatForExtension(extension) && !ImageFileEncoder::isJpegXlExtension(extension)))
        return std::nullopt;
    const QSize resolution = picture.DotsPerMetre;
    const bool hasResolution = resolution.width() > 0 && resolution.height() > 0;
    if (ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("PNG")) {
        PngMetadata::Extras extras;
        if (hasResolution)
            extras.pixelsPerMetre = { quint32(resolution.width()), quint32(resolution.height()) };
        return PngFileEncoder::encode(picture.Deep.isNull() ? pixels : picture.Deep, picture.Metadata, extras);
    }
    if (ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("TIFF"))
        return TiffPictureWriter::encode(
            annotatedTiffPixels(picture), picture.Metadata, resolution, picture.SourceTiff);
    try {
        Magick::Image image = MagickImageConversion::toMagick(pixels);
        picture.Metadata.applyTo(image);
        if (hasResolution) {
            image.resolutionUnits(Magick::PixelsPerInchResolution);
            image.density(Magick::Geometry(std::size_t(std::lround(resolution.width() * 0.0254)),
                std::size_t(std::lround(resolution.height() * 0.0254))));
        }
        if (picture.Quality > 0)
            image.quality(std::size_t(picture.Quality));
        return ImageFileEncoder::encode(image, extension);
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "the annotated picture could not be encoded as" << extension << error.what();
        return std::nullopt;
    }
}

bool AnnotatedImageWriter::write(const AnnotatedPicture& picture, const QString& target, std::stop_token token)
{
    if (picture.Pixels.isNull())
        return false;
    return SafeOverwrite::write(
        target, [&picture](const QString& extension) { return encode(picture, extension); }, token);
}

} // namespace mervane::core
