// The effect of a mosaic mark. Stored as a 32-bit number.
#pragma once

#include <cstdint>

namespace mervane::core {

enum class MosaicStyle : std::int32_t {
    Pixelate = 0, // pixel blocks
    Blur = 1, // Gaussian blur
    SolidColor = 2, // a covering colour
};

} // namespace mervane::core
