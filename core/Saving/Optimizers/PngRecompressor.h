// Lossless PNG optimisation on the file's own chunks. The picture data (the IDAT chunks, and the fdAT
// chunks of each frame of an animation) is inflated, filtered again in a few ways and deflated at the
// highest level; the smallest form that is smaller than the stored one takes its place. Every other
// chunk (texts, colour profile, EXIF, the animation's control chunks, private chunks) is copied byte
// for byte where it was, as are the bytes after the end, so the same pixels come out of every frame.
//
// A file with a chunk whose meaning may depend on how its picture data is stored (one this program
// does not know that is marked unsafe to copy, such as a signature or an index into the data), or
// with data in its picture stream beyond the picture, is left alone. A chunk cut off, a wrong
// checksum, a missing end or a broken stream makes it damaged; picture data larger than the largest
// picture the program reads, or work beyond the memory budget, too large (PngStreamRecompressor).
#pragma once

#include "core/Saving/Optimizers/OptimizeControl.h"
#include "core/Saving/Optimizers/OptimizedFile.h"

#include <QByteArray>

namespace mervane::core {

class PngRecompressor
{
public:
    static OptimizedFile optimize(const QByteArray& png, const OptimizeControl& control = {});
};

} // namespace mervane::core
