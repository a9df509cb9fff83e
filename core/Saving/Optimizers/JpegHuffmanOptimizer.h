// Lossless JPEG optimisation: the DCT coefficients are copied untouched and only the Huffman tables
// are rebuilt for this image (no pixel is re-encoded). Every marker segment (EXIF, ICC, XMP,
// comments, JFIF and Adobe) is copied byte for byte, and whatever follows the picture's end (a
// phone's motion-photo video, a second picture) stays after it unchanged, so that offsets counted
// from the end of the file stay right. The offsets of a multi-picture index, counted from its own
// header, are moved by what the first picture gained or lost.
//
// A file the decoder had to patch up (data it skipped or invented), or one whose container
// directory gives the first picture's length, is left alone. The work is bounded: a picture larger
// than the program shows, coefficients beyond the memory budget or more scans than any encoder
// writes are refused before they are decoded, and the stop token is checked on every row of blocks.
#pragma once

#include "core/Saving/Optimizers/OptimizeControl.h"
#include "core/Saving/Optimizers/OptimizedFile.h"

#include <QByteArray>

namespace mervane::core {

class JpegHuffmanOptimizer
{
public:
    // The most scans a picture may have; real progressive files have about ten.
    static constexpr int MaxScans = 500;

    static OptimizedFile optimize(const QByteArray& jpeg, const OptimizeControl& control = {});
};

} // namespace mervane::core
