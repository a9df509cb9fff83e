#include "core/Saving/SaveImageFileHelper.h"

#include "core/FileHandling/RegularFile.h"
#include "core/Imaging/JxlImageDecoder.h"
#include "core/Imaging/MagickFormats.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/LosslessOptimizer.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/PngMetadata.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/WebpMetadata.h"

#include <Magick++.h>

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace mervane::core {

// The decoders' area limit and the image limits are one value until the decoders refer to it.
static_assert(MagickSafety::MaxAreaPixels == std::uint64_t(InputLimits::ImageMaxAreaPixels));

namespace {

bool readSource(const QString& path, Magick::Image& image, QByteArray& data)
{
    // Only a regular file of at most the largest image size: a FIFO would block the save and an
    // endless device would fill memory.
    QString error;
    std::optional<QByteArray> bytes = RegularFile::readAll(path, InputLimits::ImageFileMaxBytes, &error);
    if (!bytes) {
        qCDebug(lcSave) << "not saving from" << path << ":" << error;
        return false;
    }
    data = std::move(*bytes);
    const QString extension = u'.' + QFileInfo(path).suffix();
    // The imaging library has no JPEG XL reader here.
    if (MagickFormats::isJxlSignature(data) || ImageFileEncoder::isJpegXlExtension(extension)) {
        QImage decoded;
        try {
            decoded = JxlImageDecoder::decode(data);
        } catch (const std::exception& error) {
            // A misnamed file of another format is still read below.
            qCDebug(lcSave) << "JPEG XL decoding of" << path << "failed:" << error.what();
        }
        if (!decoded.isNull()) {
            image = MagickImageConversion::toMagick(decoded);
            return true;
        }
    }
    return MagickBlobReader::read(image, data, extension);
}

// The output format that a requested extension names; none keeps the source's format.
std::optional<std::string> outputFormat(const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == u".png")
        return "PNG";
    if (lower == u".jpg" || lower == u".jpeg")
        return "JPEG";
    if (lower == u".webp")
        return "WEBP";
    if (lower == u".avif")
        return "AVIF";
    if (lower == u".heic" || lower == u".heif")
        return "HEIC"; // one coder writes both
    return std::nullopt; // ".jxl" is encoded by its extension; anything else keeps the source format
}

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

} // namespace

std::uint32_t SaveImageFileHelper::limitQuality(std::uint32_t quality)
{
    return std::clamp<std::uint32_t>(quality, 1, 100);
}

QSize SaveImageFileHelper::targetSize(
    QSize source, std::optional<std::uint32_t> width, std::optional<std::uint32_t> height)
{
    const double w = width.value_or(0);
    const double h = height.value_or(0);
    if (source.isEmpty() || (w == 0 && h == 0))
        return source;
    double newWidth;
    double newHeight;
    if (w != 0 && h != 0) {
        const double scale = std::min(w / source.width(), h / source.height());
        newWidth = roundHalfUp(source.width() * scale);
        newHeight = roundHalfUp(source.height() * scale);
    } else if (w != 0) {
        newWidth = w;
        newHeight = roundHalfUp(source.height() * w / source.width());
    } else {
        newHeight = h;
        newWidth = roundHalfUp(source.width() * h / source.height());
    }
    // The imaging library's own limit on a side; nothing real comes near it.
    constexpr double limit = 1 << 30;
    return QSize(
        static_cast<int>(std::clamp(newWidth, 1.0, limit)), static_cast<int>(std::clamp(newHeight, 1.0, limit)));
}

QString SaveImageFileHelper::replaceExtension(const QString& path, const QString& extension)
{
    QString suffix = extension.toLower();
    if (!suffix.isEmpty() && !suffix.startsWith(u'.'))
        suffix.prepend(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + suffix;
}

bool SaveImageFileHelper::SaveImage(const SaveImageRequest& request)
{
    if (request.SourcePath.trimmed().isEmpty())
        return false;
    ensureMagickInitialized();
    try {
        Magick::Image image;
        QByteArray sourceBytes;
        if (!readSource(request.SourcePath, image, sourceBytes))
            return false;
        const std::string sourceFormat = image.magick();
        // The source's metadata; the imaging library reads neither PNG's standard EXIF and XMP chunks
        // nor WebP's EXIF chunk, which are taken from the file itself.
        PictureMetadata metadata = PictureMetadata::fromMagick(image);
        if (sourceFormat == "PNG")
            metadata.fillFrom(PngMetadata::read(sourceBytes));
        else if (sourceFormat == "WEBP")
            metadata.fillFrom(WebpMetadata::read(sourceBytes));
        // Every size and turn below is the upright picture's, as the viewer shows it: the pixels are
        // turned by the recorded orientation first and written with orientation 1.
        const std::optional<int> recorded = metadata.orientation();
        MagickOrientation::autoOrient(image,
            recorded && *recorded >= 1 && *recorded <= 8 ? static_cast<ExifOrientation>(*recorded)
                                                         : ExifOrientation::Undefined);
        const bool pixelsChange = request.Quality || request.Mirror || request.RotationAngle;
        if (request.Quality)
            image.quality(limitQuality(*request.Quality));
        if (request.Mirror)
            image.flop();
        const QSize current(static_cast<int>(image.columns()), static_cast<int>(image.rows()));
        const QSize target = targetSize(current, request.Width, request.Height);
        const bool resized = target != current;
        if (resized) {
            Magick::Geometry geometry(
                static_cast<std::size_t>(target.width()), static_cast<std::size_t>(target.height()));
            geometry.aspect(true); // the size is already computed with the aspect ratio kept
            image.resize(geometry);
        }
        if (request.RotationAngle)
            image.rotate(*request.RotationAngle);
        if (resized && (int(image.columns()) != target.width() || int(image.rows()) != target.height())
            && !request.RotationAngle) {
            qCDebug(lcSave) << "the resize of" << request.SourcePath << "did not give the size asked for";
            return false;
        }
        metadata.markUpright(QSize(static_cast<int>(image.columns()), static_cast<int>(image.rows())));
        metadata.applyTo(image);

        QString destination = request.DestinationPath.value_or(request.SourcePath);
        if (destination.trimmed().isEmpty())
            return false;
        if (request.Extension && !request.Extension->isEmpty()) {
            if (const auto format = outputFormat(*request.Extension))
                image.magick(*format);
            destination = replaceExtension(destination, *request.Extension);
        }

        const bool optimize = request.Optimize;
        const bool untouched = !pixelsChange && !resized;
        return SafeOverwrite::write(destination, [&](const QString& extension) -> std::optional<QByteArray> {
            // Optimising an untransformed file in its own format starts from its own bytes: the
            // lossless optimiser never follows a lossy re-encode, and a format without an optimiser
            // (an animated GIF, say) is left exactly as it was.
            const bool keepSourceBytes
                = optimize && untouched && ImageFileEncoder::magickFormatForExtension(extension) == sourceFormat;
            std::optional<QByteArray> bytes
                = keepSourceBytes ? std::optional<QByteArray>(sourceBytes) : ImageFileEncoder::encode(image, extension);
            if (bytes && optimize)
                LosslessOptimizer::optimize(*bytes, extension);
            return bytes;
        });
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "saving" << request.SourcePath << "failed:" << error.what();
        return false;
    }
}

QFuture<bool> SaveImageFileHelper::SaveImageAsync(const SaveImageRequest& request)
{
    return QtConcurrent::run([request] { return SaveImage(request); });
}

bool SaveImageFileHelper::ResizeImage(
    const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality)
{
    const QString path = file.absoluteFilePath();
    if (file.filePath().isEmpty() || !QFileInfo::exists(path))
        return false;
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = path;
    request.Width = width;
    request.Height = height;
    request.Quality = quality;
    return SaveImage(request);
}

QFuture<bool> SaveImageFileHelper::ResizeImageAsync(
    const QFileInfo& file, std::uint32_t width, std::uint32_t height, std::optional<std::uint32_t> quality)
{
    // A path, not the QFileInfo: copies of one QFileInfo must not be used on two threads.
    return QtConcurrent::run([path = file.absoluteFilePath(), width, height, quality] {
        return ResizeImage(QFileInfo(path), width, height, quality);
    });
}

} // namespace mervane::core
