// What the image stitcher is asked to make, beside its list of files.
#pragma once

#include "core/ImageEditing/ImageStitchDirection.h"

#include <QString>

#include <cstdint>

namespace mervane::core {

struct ImageStitchOptions
{
    ImageStitchDirection Direction = ImageStitchDirection::Horizontal;
    // The gap in pixels between neighbouring pictures.
    std::uint32_t Spacing = 0;
    // The colour of the gaps and margins: "#RRGGBB", "#AARRGGBB" (alpha first) or a colour name.
    QString BackgroundColor = QStringLiteral("#FFFFFFFF");

    friend bool operator==(const ImageStitchOptions&, const ImageStitchOptions&) = default;
};

} // namespace mervane::core
