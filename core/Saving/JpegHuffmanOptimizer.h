// Lossless JPEG optimisation: the DCT coefficients are copied untouched and only the Huffman tables
// are rebuilt for this image (no pixel is re-encoded). Every marker (EXIF, ICC, XMP, comments) is kept.
#pragma once

#include <QByteArray>

#include <optional>

namespace mervane::core {

class JpegHuffmanOptimizer
{
public:
    // The rewritten JPEG, or none when the data is not a JPEG that libjpeg can transcode.
    static std::optional<QByteArray> optimize(const QByteArray& jpeg);
};

} // namespace mervane::core
