// The decoder front: turns a file into an ImageModel by the route that its format and EXIF
// orientation call for. It never fails: whatever goes wrong gives the error model (Invalid).
//
// Routes: Qt's readers for upright pictures in the common raster formats, GIF and WebP;
// ImageMagick for every other format and for common rasters that are not upright (turned
// upright); LibRaw for camera raw; libjxl for JPEG XL; libheif for HEIC, HEIF and AVIF (upright by
// the file's own turns, at any size the program writes them); the SVG loader for SVG and SVGZ;
// a base64 text in a ".b64" file. Every route gives the picture in sRGB, converted by the file's
// colour profile (DisplayColours), so the picture, its display copy and the preloaded pictures show
// the colours the file means.
//
// Only regular files are read (a FIFO or a device gives the error model at once), and ImageMagick
// gets the file's bytes, never its path. GIF and WebP frames are counted by header walks of our
// own; a walk that fails leaves a still picture, and an animation whose canvas would pass the
// memory limit of one animation is refused before it is decoded.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/ImageTrust.h"

#include <QFileInfo>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace Magick {
class Image;
}

namespace mervane::core {

// What the viewer asks of a decode beyond the picture itself.
struct ViewerDecode
{
    // The screen the picture is shown on, in device pixels: a bitmap larger than it also gets its
    // display copy (DisplayCopy). Empty: no copy.
    QSizeF Screen;
    // Asked, once the size is known, with the bytes of the full-resolution picture of a bitmap that
    // has a display copy: whether the model keeps the picture beside its copy. A JPEG that is not kept
    // is decoded reduced, straight to its copy. Unset: always kept.
    std::function<bool(qint64 bytes)> KeepFullResolution;
};

class GetImageModel
{
public:
    // Decodes on the thread pool. probe: an ImageMagick ping of the file that the caller made
    // (it is copied, never changed). trust: Untrusted for downloads, archive contents, clipboard
    // and drops.
    static QCoro::Task<ImageModelPtr> GetImageModelAsync(std::optional<QFileInfo> file,
        std::optional<Magick::Image> probe = std::nullopt, ImageTrust trust = ImageTrust::Trusted);

    // The same work, synchronously on the calling thread (preloader workers, benchmarks).
    static ImageModelPtr getImageModel(const std::optional<QFileInfo>& file,
        const std::optional<Magick::Image>& probe = std::nullopt, ImageTrust trust = ImageTrust::Trusted);
    // The same for the viewer: with the display copy the screen calls for, and the full picture only
    // as far as the viewer keeps it.
    static ImageModelPtr getImageModel(const std::optional<QFileInfo>& file, const std::optional<Magick::Image>& probe,
        ImageTrust trust, const ViewerDecode& viewer);

    // Fills the model from a decoded bitmap: a null bitmap makes it Invalid with sizes and
    // resolution 0 (Format kept); otherwise size, type, resolution and Format are set.
    static void SetBitmapProperties(const QImage& bitmap, ImageModel& model, const QString& format, ImageType type);

    // A new error model: no picture, sizes 0, Invalid, orientation present with 0, no format.
    static ImageModelPtr CreateErrorImageModel(const std::optional<QFileInfo>& file);

    // The route steps; failures pass to the caller.
    static void ProcessSkBitmap(const QFileInfo& file, const QString& format, ImageModel& model);
    static void ProcessNonStandardImage(const QFileInfo& file, ImageModel& model, ImageProbe& probe, ImageTrust trust);
    static void ProcessRawImage(const QFileInfo& file, ImageModel& model);
    static void ProcessJxlImage(const QFileInfo& file, ImageModel& model);
    static void ProcessHeifImage(const QByteArray& bytes, const QString& format, ImageModel& model);
    static void ProcessSvg(const QFileInfo& file, ImageModel& model, const ImageProbe& probe);
    static void ProcessBase64(const QFileInfo& file, const QString& format, ImageModel& model);

    // A resolution in dots per inch as the model stores it: truncated toward zero to a signed
    // 32-bit number (NaN gives 0, too large gives the maximum), of which the low 16 bits are kept.
    static std::uint16_t toStoredDpi(double dpi);
};

} // namespace mervane::core
