#include "core/Effects/EffectedImageWriter.h"

#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/MagickPerformanceReader.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/Async.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/MagickImageConversion.h"
#include "core/Saving/SafeOverwrite.h"
#include "core/Saving/SaveLogging.h"

#include <Magick++.h>

#include <QFileInfo>
#include <QTransform>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace mervane::core {
namespace {

struct Metadata
{
    std::vector<std::pair<std::string, Magick::Blob>> Profiles;
    std::size_t Quality = 0;
    bool Jpeg = false;
};

// The source's profiles (EXIF, colour profile, XMP, IPTC...), read from its header alone. Formats
// the imaging library does not read give none.
Metadata metadataOf(const QString& sourcePath)
{
    Metadata metadata;
    try {
        ensureMagickInitialized();
        const QFileInfo file(sourcePath);
        const QString format = ImageProbe::detectFormat(file, ImageTrust::Trusted);
        Magick::Image ping;
        MagickPerformanceReader::pingFile(file, ping, format, ImageTrust::Trusted);
        MagickCore::Image* header = const_cast<MagickCore::Image*>(ping.constImage());
        MagickCore::ResetImageProfileIterator(header);
        for (const char* name = MagickCore::GetNextImageProfile(header); name;
             name = MagickCore::GetNextImageProfile(header)) {
            const MagickCore::StringInfo* profile = MagickCore::GetImageProfile(header, name);
            if (profile && MagickCore::GetStringInfoLength(profile) > 0) {
                metadata.Profiles.emplace_back(name,
                    Magick::Blob(MagickCore::GetStringInfoDatum(profile), MagickCore::GetStringInfoLength(profile)));
            }
        }
        metadata.Jpeg = format == QLatin1String("JPEG");
        metadata.Quality = ping.quality();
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

bool EffectedImageWriter::write(const QImage& adjusted, const QString& sourcePath, const QString& target, int rotation,
    bool mirror, std::stop_token token)
{
    if (adjusted.isNull() || target.trimmed().isEmpty())
        return false;
    const QImage picture = turned(adjusted, rotation, mirror);
    if (picture.isNull())
        return false;
    const Metadata metadata = metadataOf(sourcePath);
    return SafeOverwrite::write(
        target,
        [&](const QString& extension) -> std::optional<QByteArray> {
            if (ImageFileEncoder::isJpegXlExtension(extension))
                return ImageFileEncoder::encode(picture, extension);
            try {
                Magick::Image image = MagickImageConversion::toMagick(picture);
                for (const auto& [name, blob] : metadata.Profiles)
                    image.profile(name, blob);
                // The pixels are upright now; the writer puts this into the EXIF it carries.
                image.orientation(Magick::TopLeftOrientation);
                const bool jpegTarget = ImageFileEncoder::magickFormatForExtension(extension) == "JPEG";
                if (metadata.Jpeg && jpegTarget && metadata.Quality > 0)
                    image.quality(metadata.Quality);
                return ImageFileEncoder::encode(image, extension);
            } catch (const std::exception& error) {
                qCDebug(lcSave) << "the adjusted picture could not be encoded:" << error.what();
                return std::nullopt;
            }
        },
        token);
}

} // namespace mervane::core
