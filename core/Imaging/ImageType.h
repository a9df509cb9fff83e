// The kind of a decoded picture; selects how the display draws it.
#pragma once

#include <cstdint>

namespace mervane::core {

enum class ImageType : std::int32_t {
    Invalid = 0, // nothing was decoded
    AnimatedGif = 1, // a GIF with more than one frame, played by the GIF decoder
    AnimatedWebp = 2, // a WebP with more than one frame
    Bitmap = 3, // a still raster picture
    Svg = 4, // a vector document, held as text
};

} // namespace mervane::core
