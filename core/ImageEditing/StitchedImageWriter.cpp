/*
 * Chooses an encoder from the target's extension and hands it as a callback to SafeOverwrite,
 * which gets the stop token too.
 */
#include "core/ImageEditing/StitchedImageWriter.h"

#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/Jpeg/JpegEncoder.h"
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/SafeOverwrite.h"

namespace mervane::core {

bool StitchedImageWriter::write(const QImage& picture, const QString& path, std::stop_token stop)
{
    if (picture.isNull())
        return false;
    // The callback holds the picture by reference, so it must not be kept or run after this call
    // returns.
    return SafeOverwrite::write(
        path,
        [&picture](const QString& extension) -> std::optional<QByteArray> {
            const std::optional<std::string> format = ImageFileEncoder::magickFormatForExtension(extension);
            if (format && *format == "JPEG")
                return JpegEncoder::encode(picture, JpegQuality);
            if (format && *format == "PNG")
                return ParallelPngEncoder::encode(picture);
            // Also takes extensions for which no format name was found.
            return ImageFileEncoder::encode(picture, extension);
        },
        stop);
}

} // namespace mervane::core
