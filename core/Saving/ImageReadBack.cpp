#include "core/Saving/ImageReadBack.h"

#include "core/Imaging/JxlImageDecoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/JpegReadBack.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/PngReadBack.h"
#include "core/Saving/SaveLogging.h"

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
    if (ImageFileEncoder::isJpegXlExtension(extension)) {
        try {
            return !JxlImageDecoder::decode(data).isNull();
        } catch (const std::exception& error) {
            qCDebug(lcSave) << "reading back a JPEG XL file failed:" << error.what();
            return false;
        }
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
    // The imaging library wrote every other format, so it is the reference reader; strictly, so
    // that a truncated stream is not taken for an image.
    Magick::Image image;
    return MagickBlobReader::read(image, data, extension, MagickBlobReader::Strictness::Strict);
}

} // namespace mervane::core
