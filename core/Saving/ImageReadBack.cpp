#include "core/Saving/ImageReadBack.h"

#include "core/Saving/Heif/HeifCodec.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Jpeg/JpegReadBack.h"
#include "core/Saving/Jxl/JxlCodec.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/Png/PngReadBack.h"
#include "core/Saving/SaveLogging.h"
#include "core/Saving/Webp/WebpReadBack.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace mervane::core {

bool ImageReadBack::decodesToNonEmptyImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    file.close();
    return decodesToNonEmptyImage(data, u'.' + QFileInfo(path).suffix());
}

bool ImageReadBack::decodesToNonEmptyImage(const QByteArray& data, const QString& extension)
{
    if (data.isEmpty())
        return false;
    // JPEG XL layer by layer: the whole picture is never put together.
    if (ImageFileEncoder::isJpegXlExtension(extension)) {
        const std::optional<bool> whole = JxlCodec::decodes(data);
        if (!whole)
            qCDebug(lcSave) << "JPEG XL files cannot be read back without the module";
        return whole.value_or(false);
    }
    const std::optional<std::string> format = ImageFileEncoder::magickFormatForExtension(extension);
    // A JPEG stream is checked by libjpeg-turbo, strictly and without the full-size inverse DCT.
    if (format == std::optional<std::string>("JPEG") && JpegReadBack::looksLikeJpeg(data))
        return JpegReadBack::decodes(data);
    // A PNG by its checksums and its inflated rows (interlaced ones by the imaging library).
    if (format == std::optional<std::string>("PNG") && PngReadBack::looksLikePng(data)) {
        if (const std::optional<bool> whole = PngReadBack::decodes(data))
            return *whole;
    }
    // WebP, AVIF and HEIC by their own libraries: the imaging library would hold a large picture
    // in a pixel cache in the temporary folder.
    if (format == std::optional<std::string>("WEBP")) {
        if (const std::optional<bool> whole = WebpReadBack::decodes(data))
            return *whole;
    }
    if (format == std::optional<std::string>("AVIF") || format == std::optional<std::string>("HEIC")) {
        if (const std::optional<bool> whole = HeifCodec::decodes(data))
            return *whole;
    }
    // The imaging library wrote every other format, so it is the reference reader; strictly, so
    // that a truncated stream is not taken for an image.
    Magick::Image image;
    return MagickBlobReader::read(image, data, extension, MagickBlobReader::Strictness::Strict);
}

} // namespace mervane::core
