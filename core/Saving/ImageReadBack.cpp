#include "core/Saving/ImageReadBack.h"

#include "core/Imaging/JxlImageDecoder.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/MagickBlobReader.h"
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
    if (data.isEmpty())
        return false;
    const QString extension = u'.' + QFileInfo(path).suffix();
    if (ImageFileEncoder::isJpegXlExtension(extension)) {
        try {
            return !JxlImageDecoder::decode(data).isNull();
        } catch (const std::exception& error) {
            qCDebug(lcSave) << "reading back" << path << "failed:" << error.what();
            return false;
        }
    }
    // The imaging library wrote every other format, so it is the reference reader; strictly, so
    // that a truncated stream is not taken for an image.
    Magick::Image image;
    return MagickBlobReader::read(image, data, extension, MagickBlobReader::Strictness::Strict);
}

} // namespace mervane::core
