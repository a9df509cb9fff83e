// Encodes 8-bit pictures as PNG on several threads: the rows are split into bands that are filtered
// (each row by the filter that leaves the smallest sum of magnitudes, as libpng chooses) and
// compressed at once, each band primed with the end of the band before it, and the compressed bands
// are joined into one zlib stream. The file is an ordinary non-interlaced PNG: RGB when the picture
// is opaque, RGBA (not premultiplied) otherwise, with no other chunks.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class ParallelPngEncoder
{
public:
    // zlib's level, as libpng uses by default.
    static constexpr int CompressionLevel = 6;

    // Nothing for a null picture or when memory runs out. threads: 0 for one per processor.
    static std::optional<QByteArray> encode(const QImage& image, int threads = 0);
};

} // namespace mervane::core
