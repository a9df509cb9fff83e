// Counts the frames of a GIF file with the program's own block walk (no ImageMagick, whose system
// policy refuses sides that GIF allows; nothing is decompressed).
#pragma once

#include "core/Animation/AnimationInfo.h"

#include <QString>

namespace mervane::core {

class GifFrameCounter
{
public:
    // The frame count and the logical screen. Throws std::runtime_error (InvalidGifStreamException
    // among them) when the file is no regular file, cannot be read or is not a whole GIF stream.
    static AnimationInfo inspect(const QString& path);
};

} // namespace mervane::core
