#include "core/Effects/EffectedImageWriter.h"

#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/LargePictureSave.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffPictureWriter.h"
#include "core/Saving/Webp/WebpMetadata.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>
#include <QTransform>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace mervane::core {
namespace {

// The imaging library's reading of the source's header; its format as the probe names it. Throws
// when the file cannot be pinged.
QString pingSource(const QString& sourcePath, Magick::Image& ping)
{
    ensureMagickInitialized();
    const QFileInfo file(sourcePath);
    const QString format = ImageProbe::detectFormat(file, ImageTrust::Trusted);
    MagickPerformanceReader::pingFile(file, ping, format, ImageTrust::Trusted);
    return format;
}

// The source's EXIF, XMP and colour profile, read from its header (and, for PNG and WebP, from the
// chunks the imaging library leaves aside; for TIFF, its tags). Formats the imaging library does not
// read give none.
PictureMetadata metadataOf(const QString& sourcePath)
{
    PictureMetadata metadata;
    try {
        Magick::Image ping;
        const QString format = pingSource(sourcePath, ping);
        metadata = PictureMetadata::fromMagick(ping);
        if (format == QLatin1String("PNG") || format == QLatin1String("WEBP")) {
            QFile source(sourcePath);
            if (source.size() <= InputLimits::ImageFileMaxBytes && source.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = source.readAll();
                metadata.fillFrom(
                    format == QLatin1String("PNG") ? PngMetadata::read(bytes) : WebpMetadata::read(bytes));
            }
        } else if (TiffPictureWriter::isTiffFormat(format)) {
            metadata.takeTiffTags(TiffPictureWriter::sourceTiffOf(sourcePath));
        }
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "no metadata is carried over from" << sourcePath << error.what();
    }
    return metadata;
}

QImage turned(const QImage& picture, int rotation, bool mirror)
{
    QImage result = mirror ? picture.mirrored(true, false) : picture;
    const int quarter = ((rotation % 360) + 360) % 360;
    if (quarter != 0)
        result = result.transformed(QTransform().rotate(quarter));
    return result;
}

} // namespace

QImage EffectedImageWriter::render(const QString& sourcePath, const ImageEffectConfig& config, std::stop_token token)
{
    throwIfStopRequested(token);
    const QFileInfo file(sourcePath);
    if (!file.isFile())
        return {};
    const ImageModelPtr model = GetImageModel::getImageModel(file);
    if (!model || model->Image.isNull())
        return {};
    throwIfStopRequested(token);
    return ImageEffectsHelper::ApplyEffects(model->Image, config, token);
}

bool EffectedImageWriter::losesPrecision(const QString& sourcePath)
{
    try {
        Magick::Image ping;
        pingSource(sourcePath, ping);
        return ping.depth() > 8;
    } catch (const std::exception& error) {
        qCDebug(lcSave) << "the depth of" << sourcePath << "cannot be told:" << error.what();
        return false;
    }
}

bool EffectedImageWriter::write(const QImage& adjusted, const QString& sourcePath, const QString& target, int rotation,
    bool mirror, std::stop_token token)
{
    if (adjusted.isNull() || target.trimmed().isEmpty())
        return false;
    const QImage picture = turned(adjusted, rotation, mirror);
    if (picture.isNull())
        return false;
    PictureMetadata metadata = metadataOf(sourcePath);
    // The pixels are upright, at the turned picture's size.
    metadata.markUpright(picture.size());
    return SafeOverwrite::write(
        target,
        [&](const QString& extension) -> std::optional<QByteArray> {
            // A picture the imaging library would keep in a pixel cache on the disk goes by the
            // program's own encoders.
            if (LargePictureSave::needed(picture.size()))
                return LargePictureSave::encode(picture, extension, metadata, std::nullopt);
            try {
                // A TIFF keeps its source's layout and the rest of it (tags, further pages).
                if (ImageFileEncoder::magickFormatForExtension(extension) == std::optional<std::string>("TIFF"))
                    return TiffPictureWriter::encode(
                        picture, metadata, {}, TiffPictureWriter::sourceTiffOf(sourcePath));
                Magick::Image image = MagickImageConversion::toMagick(picture);
                metadata.applyTo(image);
                return ImageFileEncoder::encode(image, extension);
            } catch (const std::exception& error) {
                qCDebug(lcSave) << "the adjusted picture could not be encoded:" << error.what();
                return std::nullopt;
            }
        },
        token);
}

} // namespace mervane::core
