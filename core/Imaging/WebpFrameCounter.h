// Counts the frames of a WebP file with libwebp's demuxer (header walk, no decoding).
#pragma once

#include "core/Animation/AnimationInfo.h"

#include <QString>

namespace mervane::core {

class WebpFrameCounter
{
public:
    // The number of frames; 0 when the file cannot be read or is not a valid WebP container.
    static int frameCount(const QString& path);

    // The frame count and the canvas. Throws std::runtime_error when the file is no regular file,
    // cannot be read or is not a valid WebP container.
    static AnimationInfo inspect(const QString& path);
};

} // namespace mervane::core
