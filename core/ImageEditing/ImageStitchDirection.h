// The direction in which the image stitcher joins its pictures.
#pragma once

#include <cstdint>

namespace mervane::core {

enum class ImageStitchDirection : std::int32_t {
    // Left to right: the widths add up, the height is the tallest picture's.
    Horizontal = 0,
    // Top to bottom: the heights add up, the width is the widest picture's.
    Vertical = 1,
};

} // namespace mervane::core
