// Small bitmaps of image files, asked for by height (width in proportion), turned upright by the
// file's EXIF orientation.
//
// The order of tries: the EXIF thumbnail when it is at least as tall as asked; else a decode to
// the asked height (Qt's readers, with JPEG reduced in the DCT); camera raw through its embedded
// preview; JPEG XL through libjxl; HEIC, HEIF and AVIF through libheif (the file's own thumbnail
// when it is tall enough); every other format through ImageMagick. SVG gives none. A TIFF has
// no EXIF thumbnail: its second directory is its second page.
#pragma once

#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/ImageTrust.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace mervane::core {

class GetThumbnails
{
public:
    // On the thread pool; a null image when no thumbnail could be made. Never fails.
    static QCoro::Task<QImage> GetThumbAsync(
        QFileInfo file, std::uint32_t height, ImageTrust trust = ImageTrust::Trusted);

    // The same work on the calling thread.
    static QImage getThumb(const QFileInfo& file, std::uint32_t height, ImageTrust trust = ImageTrust::Trusted);

    // Decodes a file that Qt reads (JPEG, PNG, GIF, WebP, TIFF, BMP, ICO) to the given upright
    // height and turns it upright. A null image for an absent or missing file; decoding
    // failures pass to the caller.
    static QImage GetSkBitmapThumb(const std::optional<QFileInfo>& file, std::uint32_t height,
        const QString& format = QString(), ExifOrientation orientation = ExifOrientation::Undefined);

    // The decode of the probed file to the given height by the route of its format. A null
    // image for SVG; failures pass to the caller.
    static QImage CreateThumb(ImageProbe& probe, const QFileInfo& file, std::uint32_t height, ImageTrust trust);

    // The file's EXIF thumbnail at its own size, turned upright by the file's orientation, at
    // 96 DPI; a null image when the file cannot be read or carries no EXIF thumbnail.
    static QImage GetExifThumb(const QString& path);
};

} // namespace mervane::core
