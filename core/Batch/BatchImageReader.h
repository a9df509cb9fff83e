// Decodes one source file of a batch into an imaging-library image.
//
// A JPEG that is to shrink a lot is reduced in the DCT while it is decoded, in halving steps and as
// far as it stays at least twice the size it is going to (a 24-megapixel photo for an 1000-pixel
// output decodes a quarter of the pixels); its EXIF block goes with it. Everything else is read whole
// by the imaging library.
#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace Magick {
class Image;
}

namespace mervane::core {

class BatchImageReader
{
public:
    // The image as stored (no orientation applied). sizeFor gives, for the stored size, the size the
    // image is going to, or none when it keeps its size. Throws std::exception with a short message
    // when the file cannot be read or decoded.
    static Magick::Image read(const QString& path, const std::function<std::optional<QSize>(QSize)>& sizeFor);

    // The DCT reduction (1/8, 1/4 or 1/2, in eighths; 8 = none) that keeps a stored size at least
    // twice as large as wanted.
    static int reductionFor(QSize stored, QSize wanted);
};

} // namespace mervane::core
