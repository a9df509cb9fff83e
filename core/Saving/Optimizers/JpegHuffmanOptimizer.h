// Lossless JPEG optimisation: the DCT coefficients are copied untouched and only the Huffman tables
// are rebuilt for this image (no pixel is re-encoded). Every marker segment (EXIF, ICC, XMP,
// comments, JFIF and Adobe) is copied byte for byte, and whatever follows the picture's end (a
// phone's motion-photo video, a second picture) stays after it unchanged, so that offsets counted
// from the end of the file stay right. The offsets of a multi-picture index, counted from its own
// header, are moved by what the first picture gained or lost.
//
// A file the decoder had to patch up (data it skipped or invented), or one whose container
// directory gives the first picture's length, is left alone.
#pragma once

#include "core/Saving/Optimizers/OptimizedFile.h"

#include <QByteArray>

namespace mervane::core {

class JpegHuffmanOptimizer
{
public:
    static OptimizedFile optimize(const QByteArray& jpeg);
};

} // namespace mervane::core
