// Decodes one source file of a batch.
//
// A JPEG that libjpeg turns into RGB or grey is decoded by libjpeg-turbo into 8-bit pixels; when it
// is to shrink a lot it is reduced in the DCT while it is decoded, in halving steps and as far as it
// stays at least twice the size it is going to (a 24-megapixel photo for an 1000-pixel output decodes
// a quarter of the pixels). When its size changes its rows are resampled as they are decoded, so it
// comes back at the size wanted and the whole picture is never in memory. JPEG XL files are decoded
// by libjxl. Everything else (CMYK JPEGs, other formats) is read whole by the imaging library. A JPEG
// that libjpeg-turbo cannot decode whole (damaged, or ending early) fails, as the viewer shows none.
#pragma once

#include "core/Batch/BatchPicture.h"
#include "core/Imaging/JpegDecoder.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace mervane::core {

class BatchImageReader
{
public:
    // The image upright (turned by its EXIF orientation). sizeFor gives, for the upright size, the size the image is
    // going to, or none when it keeps its size; a JPEG decoded here comes back at that size, other pictures at their
    // own. Throws std::exception with a short message when the file cannot be read or decoded.
    static BatchPicture read(const QString& path, const std::function<std::optional<QSize>(QSize)>& sizeFor);

    // The header of a JPEG that read decodes itself; none for other files and CMYK or YCCK JPEGs.
    static std::optional<JpegDecoder::Header> directJpeg(const QString& path);

    // The upright size of a JPEG stored at `stored`, by its EXIF orientation.
    static QSize uprightSize(const QString& path, QSize stored);

    // The DCT reduction (1/8, 1/4 or 1/2, in eighths; 8 = none) that keeps a stored size at least
    // twice as large as wanted.
    static int reductionFor(QSize stored, QSize wanted);

    // True when a JPEG of that upright size going to wanted is resampled as it is decoded: its size
    // changes, and to one that BatchPicture::resize would accept.
    static bool resamplesWhileDecoding(QSize upright, const std::optional<QSize>& wanted);
};

} // namespace mervane::core
