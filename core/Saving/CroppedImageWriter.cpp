#include "core/Saving/CroppedImageWriter.h"

#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickOrientation.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/TruncatedSource.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>

namespace mervane::core {

namespace {

bool readCropSource(const QString& path, QByteArray& bytes, const std::optional<FileSnapshot>& seen)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > InputLimits::ImageFileMaxBytes)
        return false;
    bytes = file.readAll();
    // Checked once the bytes are in: a file replaced before or while they were read is not the one seen.
    if (seen && !FileSnapshot::StillMatches(path, *seen)) {
        qCDebug(lcSave) << path << "is no longer the file whose picture was shown; not cut";
        return false;
    }
    return !bytes.isEmpty();
}

bool isTiffExtension(const QString& extension)
{
    return ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("TIFF");
}

// A cut of a picture too large for the imaging library (refusalFor tells beforehand when its format
// cannot be written). `sourceTiff`: the source's bytes when it is a TIFF.
bool writeLarge(const QString& target, QImage cut, PictureMetadata metadata,
    const QList<JpegMetadataCopy::Segment>& segments, const QByteArray& sourceTiff, std::stop_token token)
{
    return SafeOverwrite::write(
        target,
        [&](const QString& extension) -> std::optional<QByteArray> {
            if (!sourceTiff.isEmpty() && isTiffExtension(extension))
                return TiffPictureWriter::encode(cut, metadata, {}, sourceTiff);
            return LargePictureSave::encode(std::move(cut), extension, metadata, std::nullopt, {}, segments);
        },
        token);
}

} // namespace

QString CroppedImageWriter::refusalFor(
    const QString& target, const QString& sourcePath, const std::optional<QImage>& picture, QRect region)
{
    if (!picture) {
        if (QString cut = TruncatedSource::refusalFor(sourcePath); !cut.isEmpty())
            return cut;
    }
    const std::optional<QSize> size
        = picture ? std::optional<QSize>(picture->size()) : LargePictureSave::sizeOf(sourcePath);
    if (!size)
        return {};
    const QRect inside = clampRegion(region, *size);
    if (inside.isEmpty())
        return {};
    return LargePictureSave::refusal(*size, inside.size(), u'.' + QFileInfo(target).suffix());
}

QRect CroppedImageWriter::clampRegion(QRect region, QSize picture)
{
    const QRect inside = region.intersected(QRect(QPoint(0, 0), picture));
    return inside.isValid() ? inside : QRect();
}

bool CroppedImageWriter::write(const QString& target, const QString& sourcePath, const std::optional<QImage>& picture,
    QRect region, std::stop_token token, const std::optional<FileSnapshot>& seenSource)
{
    if (QFileInfo(target).suffix().trimmed().isEmpty() || region.isEmpty())
        return false;
    if (picture) {
        const QRect inside = clampRegion(region, picture->size());
        if (inside.isEmpty())
            return false;
        QImage cut = picture->copy(inside);
        if (LargePictureSave::needed(cut.size()))
            return writeLarge(target, std::move(cut), {}, {}, {}, token);
        return SafeOverwrite::write(
            target, [&](const QString& extension) { return ImageFileEncoder::encode(cut, extension); }, token);
    }
    if (TruncatedSource::isCut(sourcePath))
        return false;
    if (const std::optional<QSize> stored = LargePictureSave::sizeOf(sourcePath);
        stored && LargePictureSave::needed(*stored)) {
        QByteArray bytes;
        if (!readCropSource(sourcePath, bytes, seenSource))
            return false;
        PictureMetadata metadata;
        QList<JpegMetadataCopy::Segment> segments;
        QImage upright = LargePictureSave::decodeUpright(sourcePath, bytes, metadata, segments);
        const QRect inside = clampRegion(region, upright.size());
        if (inside.isEmpty() || token.stop_requested())
            return false;
        QImage cut = upright.copy(inside);
        upright = QImage();
        // As below: upright at its own size, without the thumbnail of the whole picture.
        metadata.dropExifThumbnail();
        metadata.markUpright(inside.size());
        const bool tiff
            = TiffPictureWriter::isTiffFormat(ImageProbe::detectFormat(QFileInfo(sourcePath), ImageTrust::Trusted));
        return writeLarge(target, std::move(cut), std::move(metadata), segments, tiff ? bytes : QByteArray(), token);
    }

    ensureMagickInitialized();
    return SafeOverwrite::write(
        target,
        [&](const QString& extension) -> std::optional<QByteArray> {
            try {
                QByteArray bytes;
                Magick::Image image;
                if (!readCropSource(sourcePath, bytes, seenSource)
                    || !MagickBlobReader::read(image, bytes, u'.' + QFileInfo(sourcePath).suffix()))
                    return std::nullopt;
                // The selection was made on the picture as the viewer shows it: upright.
                MagickOrientation::autoOrient(image);
                const QRect inside = clampRegion(region, QSize(int(image.columns()), int(image.rows())));
                if (inside.isEmpty() || token.stop_requested())
                    return std::nullopt;
                image.crop(Magick::Geometry(
                    std::size_t(inside.width()), std::size_t(inside.height()), inside.x(), inside.y()));
                image.page(Magick::Geometry(0, 0, 0, 0)); // no leftover canvas offset in the written file
                if (int(image.columns()) != inside.width() || int(image.rows()) != inside.height())
                    return std::nullopt;
                // The metadata goes with the cut: upright at its own size, and without the EXIF
                // thumbnail, a small copy of the whole picture that would keep what was cut away.
                PictureMetadata metadata = PictureMetadata::fromMagick(image);
                const bool tiff = TiffPictureWriter::isTiffFormat(QString::fromStdString(image.magick()));
                if (tiff)
                    metadata.takeTiffTags(bytes);
                metadata.dropExifThumbnail();
                metadata.markUpright(inside.size());
                // A TIFF cut into a TIFF is written as its first page was, with the rest of the
                // file: its tags, its EXIF directory and its other pages.
                if (tiff && isTiffExtension(extension)) {
                    const QImage pixels = MagickImageConversion::samplesOf(image);
                    if (pixels.isNull())
                        return std::nullopt;
                    return TiffPictureWriter::encode(pixels, metadata, {}, bytes);
                }
                metadata.applyTo(image);
                return ImageFileEncoder::encode(image, extension);
            } catch (const std::exception& error) {
                qCDebug(lcSave) << "the crop of" << sourcePath << "failed:" << error.what();
                return std::nullopt;
            }
        },
        token);
}

} // namespace mervane::core
