// The route decoders of the decoder front: each turns a file into a 96-DPI QImage, upright, in
// sRGB for display (DisplayColours: converted by the file's colour profile). They let failures pass
// to the caller (std::runtime_error, Magick::Exception).
#pragma once

#include "core/Exif/ExifOrientation.h"
#include "core/Imaging/ImageTrust.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <optional>

namespace Magick {
class Image;
}

namespace mervane::core {

class GetImage
{
public:
    // Qt's readers, the first frame as stored (the front sends only upright pictures here).
    // A null image when no file is given.
    static QImage GetSkBitmap(const std::optional<QFileInfo>& file, const QString& format);

    // ImageMagick: reads the whole file into image (a new one when none is given) with the coder
    // named by format, turns it upright (by the orientation ImageMagick records, else by
    // `orientation` from the probe) and converts it.
    static QImage GetNonStandardBitmap(const QFileInfo& file, const QString& format, Magick::Image* image,
        ImageTrust trust, ExifOrientation orientation = ExifOrientation::Undefined);

    // LibRaw: the full camera raw decode, upright.
    static QImage GetRawBitmap(const QFileInfo& file);

    // A text file holding a base64 image (an optional data-URI prefix is removed). The bytes are
    // untrusted: ImageMagick reads them only for the raster formats of the allow-list.
    static QImage GetBase64Image(const QFileInfo& file);
    // A ".b64" file (any letter case): a base64 text, read by GetBase64Image.
    static bool isBase64File(const QFileInfo& file);

    // libjxl: the first frame, upright.
    static QImage GetJxlBitmap(const QFileInfo& file);

    // libheif: the primary picture of a HEIC, HEIF or AVIF file held in bytes, upright.
    static QImage GetHeifBitmap(const QByteArray& bytes);

    // Decodes image bytes held in memory whose source is untrusted (base64 texts, clipboard):
    // the format is taken from the content, checked against the allow-list and pinned.
    static QImage decodeUntrustedBytes(const QByteArray& bytes);
};

} // namespace mervane::core
