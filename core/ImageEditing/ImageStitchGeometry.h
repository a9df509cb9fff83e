// Where the stitcher puts each picture and how large the joined picture is.
//
// Pictures of different sizes are centred across the joining direction; when the difference is odd
// the extra pixel lies below the picture (left to right) or to its right (top to bottom). The gap
// follows every picture but the last. Sizes are worked out in 64 bits, so no sum can overflow
// before the limit check.
#pragma once

#include "core/ImageEditing/ImageStitchDirection.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

namespace mervane::core {

struct StitchSize
{
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;

    friend bool operator==(const StitchSize&, const StitchSize&) = default;
};

class ImageStitchGeometry
{
public:
    // The largest side and the most pixels of a joined picture (16,384 × 16,384 in all).
    static constexpr std::uint64_t MaxSide = 65'535;
    static constexpr std::uint64_t MaxPixels = 268'435'456;

    // The joined picture's size for pictures of these (upright) sizes.
    static StitchSize outputSize(
        const std::vector<QSize>& sizes, ImageStitchDirection direction, std::uint32_t spacing);

    // True when a picture of this size may be made: each side 1 to MaxSide, and no more than
    // MaxPixels in all (tested as a quotient, so the product is never formed).
    static bool fitsOutputLimits(std::uint64_t width, std::uint64_t height);

    // The top-left corner of each picture in the joined picture, in list order. Only for sizes whose
    // output fits the limits.
    static std::vector<QPoint> placements(
        const std::vector<QSize>& sizes, ImageStitchDirection direction, std::uint32_t spacing);
};

} // namespace mervane::core
