// The EXIF orientation code (tag 0x0112) kept with each decoded image.
#pragma once

#include <cstdint>

namespace mervane::core {

enum class ExifOrientation : std::int32_t {
    Undefined = 0, // no orientation given
    None = Undefined, // the same code; kept for code written before the name above
    Horizontal = 1,
    MirrorHorizontal = 2,
    Rotate180 = 3,
    MirrorVertical = 4,
    MirrorHorizontalRotate270Cw = 5,
    Rotate90Cw = 6,
    MirrorHorizontalRotate90Cw = 7,
    Rotated270Cw = 8,
};

} // namespace mervane::core
