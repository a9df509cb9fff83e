// Encodes a picture as a TIFF file of one page with libtiff, in memory: RGB samples (with
// unassociated alpha when a pixel is not opaque) of 8 or 16 bits, upright (orientation 1),
// in strips with the compression and byte order asked for, and its resolution when given. No
// other tag: what the file says of its picture beside that is added by whoever uses the page. A
// picture of 16-bit samples (RGBX64, RGBA64) gives a 16-bit page its samples as they are.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace mervane::core {

struct TiffPageLayout
{
    quint16 compression = 5; // LZW
    bool horizontalPredictor = true;
    int bitsPerSample = 8; // 8 or 16
    bool littleEndian = true;
    bool bigTiff = false;
    int jpegQuality = 90;
    // Dots per metre; none is written when empty.
    QSize resolution;
};

class TiffPageEncoder
{
public:
    // None when libtiff fails.
    static std::optional<QByteArray> encode(const QImage& picture, const TiffPageLayout& layout);

    // The compression a page written for a source page takes: the source's own when libtiff writes
    // it for such a picture, else LZW. Whether that compression takes the horizontal predictor.
    static quint16 writableCompression(quint16 source, int bitsPerSample, bool alpha);
    static bool takesPredictor(quint16 compression);
};

} // namespace mervane::core
