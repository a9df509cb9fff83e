/*
 * Holds one decoded picture in one of two forms, resizes it and encodes it into file bytes. Either
 * m_magick owns an imaging-library image, or it is null and m_pixels holds the pixels with their
 * metadata beside them; the methods branch on that pointer. resize replaces the picture, so it has
 * to come before the encode calls meant to see the new size. encode leaves the picture unchanged:
 * encodeAs picks the encoder, then a lossless pass runs where the encoder has not optimised
 * already.
 */
#include "core/Batch/BatchPicture.h"

#include "core/Batch/BatchFailure.h"
#include "core/Imaging/LanczosResampler.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Saving/DirectImageEncoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/Optimizers/LosslessOptimizer.h"
#include "core/Saving/Png/PngFileEncoder.h"
#include "core/Saving/SaveTargetDecision.h"

#include <Magick++.h>

#include <algorithm>
#include <stdexcept>

namespace mervane::core {
namespace {

// The pixels as an imaging-library image with the source's metadata.
Magick::Image batchMagickFromPixels(const QImage& pixels, const PictureMetadata& metadata)
{
    Magick::Image image = MagickImageConversion::toMagick(pixels);
    image.magick("JPEG");
    metadata.applyTo(image);
    return image;
}

bool batchNamesJpeg(const QString& extension)
{
    return ImageFileEncoder::magickFormatForExtension(extension).value_or(std::string()) == "JPEG";
}

} // namespace

// Members are initialised in the order they are declared, not in the order of this list.
// m_metadata is built from m_segments, so m_segments has to be declared before it.
BatchPicture::BatchPicture(QImage pixels, QList<JpegMetadataCopy::Segment> segments, QString ownExtension)
    : m_pixels(std::move(pixels))
    , m_segments(std::move(segments))
    , m_metadata(PictureMetadata::fromJpegSegments(m_segments))
    , m_ownExtension(std::move(ownExtension))
{ }

BatchPicture::BatchPicture(QImage pixels, PictureMetadata metadata, QString ownExtension)
    : m_pixels(std::move(pixels))
    , m_metadata(std::move(metadata))
    , m_ownExtension(std::move(ownExtension))
{ }

BatchPicture::BatchPicture(const Magick::Image& image)
    : m_magick(std::make_unique<Magick::Image>(image))
{ }

// Defaulted here, where Magick++.h is included, because destroying the unique_ptr needs the
// complete Magick::Image type.
BatchPicture::BatchPicture(BatchPicture&& other) noexcept = default;
BatchPicture& BatchPicture::operator=(BatchPicture&& other) noexcept = default;
BatchPicture::~BatchPicture() = default;

QSize BatchPicture::size() const
{
    if (m_magick)
        return QSize(int(m_magick->columns()), int(m_magick->rows()));
    return m_pixels.size();
}

void BatchPicture::resize(QSize size)
{
    if (size == this->size())
        return;
    if (m_magick) {
        Magick::Geometry geometry(std::size_t(size.width()), std::size_t(size.height()));
        geometry.aspect(true); // the size is worked out already: exactly this
        m_magick->resize(geometry);
        return;
    }
    // A large enlargement would take more memory than any picture the program decodes.
    if (!fitsInMemory(size))
        throw BatchFailure(LanguageKey::BatchResizedTooLarge, "The resized image would be too large.");
    // Resampled into a separate image and checked first, so that a failure leaves m_pixels as it
    // was.
    QImage resized = LanczosResampler::resample(m_pixels, size);
    if (resized.isNull())
        throw BatchFailure(LanguageKey::BatchNoMemoryToResize, "There is not enough memory to resize the image.");
    m_pixels = std::move(resized);
}

bool BatchPicture::fitsInMemory(QSize size)
{
    // The sides are widened before they are multiplied; even two of the largest int sides times 4
    // bytes stay within 64 bits. A 10000 x 10000 picture counts as 400,000,000 bytes, about 381.5
    // MiB.
    return quint64(size.width()) * quint64(size.height()) * 4
        <= quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024;
}

std::optional<QByteArray> BatchPicture::encode(
    const QString& extension, std::optional<int> quality, bool optimise, int threads) const
{
    std::optional<QByteArray> bytes = encodeAs(extension, quality, optimise, threads);
    // The direct JPEG encoder optimised its own tables already, the PNG encoder its compression.
    const bool optimised = (isDirect() && batchNamesJpeg(formatFor(extension))) || writesPng(extension);
    if (bytes && optimise && !optimised && LosslessOptimizer::supportsExtension(extension))
        LosslessOptimizer::optimize(*bytes, extension);
    return bytes;
}

bool BatchPicture::writesPng(const QString& extension) const
{
    const QString format = formatFor(extension);
    // Neither the extension nor the source names a format. An imaging-library picture then goes by
    // its own format, so a PNG source still counts as PNG.
    if (format.isEmpty())
        return m_magick && m_magick->magick() == "PNG";
    return ImageFileEncoder::optimisesItself(format);
}

bool BatchPicture::encodesThroughImagingLibrary(const QString& extension) const
{
    if (m_magick)
        return !writesPng(extension);
    return !DirectImageEncoder::encodes(formatFor(extension));
}

bool BatchPicture::writes(const QString& extension) const
{
    // An imaging-library picture is judged by the extension asked for, a pixel picture by the
    // format it would fall back to. With no format from either, the answer is false.
    const QString format = m_magick ? extension : formatFor(extension);
    return !format.isEmpty() && SaveTargetDecision::canWriteImageExtension(format);
}

QString BatchPicture::formatFor(const QString& extension) const
{
    // An extension that names no format keeps the source's own, as the imaging library's would.
    const bool named
        = ImageFileEncoder::isJpegXlExtension(extension) || ImageFileEncoder::magickFormatForExtension(extension);
    return named ? extension : m_ownExtension;
}

std::optional<QByteArray> BatchPicture::encodeAs(
    const QString& extension, std::optional<int> quality, bool optimise, int threads) const
{
    const ImageEncodeSettings settings { threads, optimise };
    if (m_magick) {
        if (writesPng(extension)) {
            // The pixels go straight to the PNG encoder: no copy of them in the pixel cache.
            PictureMetadata metadata = PictureMetadata::fromMagick(*m_magick);
            // The pixels are upright by now; an orientation left over from the source would make a
            // viewer turn them again. size() is the size after any resize.
            metadata.markUpright(size());
            return PngFileEncoder::encode(*m_magick, metadata, { threads, optimise });
        }
        // Quality and metadata are set on a copy, so one call's settings do not carry over into
        // the next.
        Magick::Image copy(*m_magick);
        // ImageMagick takes a quality of 0 as unset, so the clamp raises 0 to 1; 250 becomes 100.
        // Without a value the copy keeps the quality it came with.
        if (quality)
            copy.quality(std::size_t(std::clamp(*quality, 1, 100)));
        PictureMetadata metadata = PictureMetadata::fromMagick(copy);
        metadata.markUpright(size());
        metadata.applyTo(copy);
        return ImageFileEncoder::encode(copy, extension, settings, m_sourceTiff);
    }
    PictureMetadata metadata = m_metadata;
    metadata.markUpright(size());
    const QString format = formatFor(extension);
    if (DirectImageEncoder::encodes(format)) {
        std::optional<QByteArray> bytes
            = DirectImageEncoder::encode(m_pixels, format, metadata, quality, settings, m_segments);
        // Without the AVIF and HEIC module the imaging library still writes the picture.
        const std::string name = ImageFileEncoder::magickFormatForExtension(format).value_or(std::string());
        // No bytes is the final answer for other formats, such as JPEG; AVIF and HEIC go on to the
        // imaging library below.
        if (bytes || (name != "AVIF" && name != "HEIC"))
            return bytes;
    }
    // A picture decoded outside the imaging library may get here before anything has set the
    // library up, so this comes before the first Magick::Image.
    ensureMagickInitialized();
    try {
        Magick::Image image = batchMagickFromPixels(m_pixels, metadata);
        if (quality)
            image.quality(std::size_t(std::clamp(*quality, 1, 100)));
        return ImageFileEncoder::encode(image, format, settings);
    } catch (const std::exception&) {
        // Magick++ reports errors by throwing; here they become an empty result, as when the
        // direct encoder yields no bytes.
        return std::nullopt;
    }
}

} // namespace mervane::core
