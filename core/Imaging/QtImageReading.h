// Reads images with Qt's image readers (libjpeg-turbo, libpng, libwebp, libtiff …), always with
// an allocation limit and with the reader pinned to the format that the probe found.
#pragma once

#include "core/Infrastructure/InputLimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace mervane::core {

class QtImageReading
{
public:
    // Largest picture, in megabytes of decoded pixels, that a reader may allocate.
    static constexpr int AllocationLimitMegabytes = int(InputLimits::ImageMaxDecodedBytes / (1024 * 1024));

    // The whole first frame, as stored (no EXIF orientation applied), in an 8-bit format at
    // 96 DPI. qtFormat may be empty to let Qt detect it. Throws std::runtime_error on failure.
    static QImage readFull(const QString& path, const QByteArray& qtFormat);

    // The first frame scaled so that, once turned by the orientation's quarter turns, it is
    // height pixels high (width in proportion). JPEG is reduced while decoding. The result is
    // not turned. Throws std::runtime_error on failure.
    static QImage readScaledToHeight(const QString& path, const QByteArray& qtFormat, int height, bool swapsSides);

    // The size of a picture of `stored` size scaled so that, once turned by the orientation's
    // quarter turns, it is height pixels high. None when stored is empty or the scaled picture
    // would pass the allocation limit (a thin strip asked at a large height).
    static std::optional<QSize> scaledSizeForHeight(QSize stored, int height, bool swapsSides);

    // Converts 16-bit and float images to 8 bits per channel; others stay as they are.
    static QImage toEightBit(QImage image);
};

} // namespace mervane::core
