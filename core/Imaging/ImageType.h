// The kind of a decoded picture; selects how the display draws it.
#pragma once

#include <QObject>

#include <cstdint>

namespace mervane::core {

// A namespace of its own gives the enum a meta-object, so the views pass it on as a typed value.
namespace ImageKind {
Q_NAMESPACE

enum class ImageType : std::int32_t {
    Invalid = 0, // nothing was decoded
    AnimatedGif = 1, // a GIF with more than one frame, played by the GIF decoder
    AnimatedWebp = 2, // a WebP with more than one frame
    Bitmap = 3, // a still raster picture
    Svg = 4, // a vector document, held as text
};
Q_ENUM_NS(ImageType)

} // namespace ImageKind

using ImageKind::ImageType;

} // namespace mervane::core
