// Encodes pictures as PNG on several threads: the rows are split into bands that are filtered (each
// row by the filter that leaves the smallest sum of magnitudes, as libpng chooses) and compressed at
// once, each band on its own (PngBandCompressor), and the compressed bands are joined into one zlib
// stream, one IDAT chunk each. A band refers to no byte of the bands before it, so a reader can
// inflate the chunks in parallel (PngReadBack does). The file is an ordinary non-interlaced PNG of
// the smallest kind that holds the pixels exactly: grey when every pixel is grey and opaque (in 1,
// 2 or 4 bits where its levels allow, PngGreyLevels), with a palette of 1, 2, 4 or 8 bits an entry
// when an 8-bit picture has at most 256 colours (their alpha in the transparency chunk), otherwise
// grey or RGB, without alpha when every pixel is opaque; 16 bits a sample for 16-bit pictures and
// 8 otherwise; alpha is not premultiplied.
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace mervane::core {

class ParallelPngEncoder
{
public:
    // zlib's level, as libpng uses by default, and the highest (for optimised files).
    static constexpr int CompressionLevel = 6;
    static constexpr int OptimisedCompressionLevel = 9;

    struct Options
    {
        // 0 for one per processor.
        int threads = 0;
        int level = CompressionLevel;
        // False keeps grey pictures out of the grey colour types (a colour profile for RGB goes with them).
        bool allowGrey = true;
        // Whole chunks (length, type, data, checksum) written between the header and the image data.
        QByteArray chunksBeforeData;
    };

    // Nothing for a null picture or when memory runs out.
    static std::optional<QByteArray> encode(const QImage& image, int threads = 0);
    static std::optional<QByteArray> encode(const QImage& image, const Options& options);

    // One chunk with its length and checksum.
    static QByteArray chunk(const char* type, const QByteArray& data);
};

} // namespace mervane::core
