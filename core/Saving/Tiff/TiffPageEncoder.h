// Encodes a picture as a TIFF file of one page with libtiff, in memory, in the layout asked for
// (TiffPageLayout: grey or bilevel, a palette, RGB or JPEG's YCbCr, of 1 to 16 bits a sample, with
// or without alpha), upright (orientation 1), in strips with the compression and byte order asked
// for where libtiff writes them for such a page (else LZW), and its resolution when given. No other
// tag: what the file says of its picture beside that is added by whoever uses the page. A picture
// of 16-bit samples (RGBX64, RGBA64) gives a 16-bit page its samples as they are.
#pragma once

#include "core/Saving/Tiff/TiffPageLayout.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class TiffPageEncoder
{
public:
    // None when libtiff fails. A layout that does not fit the picture (TiffPageSamples) gets the
    // nearest samples it holds.
    static std::optional<QByteArray> encode(const QImage& picture, const TiffPageLayout& layout);

    // The layout a page is written in: its alpha decided by the picture, its compression by what
    // libtiff writes for such a page (writableCompression).
    static TiffPageLayout resolved(const QImage& picture, const TiffPageLayout& layout);
    // The layout's compression when libtiff writes it for such a page (a fax's for a bilevel page of
    // one sample, JPEG for 8-bit grey or colour without alpha), else LZW. Whether a compression takes
    // the horizontal predictor.
    static quint16 writableCompression(const TiffPageLayout& layout);
    static bool takesPredictor(quint16 compression);
};

} // namespace mervane::core
