// What the header walk of an animated image tells, without decoding a pixel.
#pragma once

#include <QSize>

namespace mervane::core {

struct AnimationInfo
{
    int FrameCount = 0;
    // The logical screen (GIF) or canvas (WebP) that every frame is drawn on.
    QSize Canvas;
};

} // namespace mervane::core
