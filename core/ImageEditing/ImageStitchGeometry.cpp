/*
 * Computes the size of a stitched picture and where each part goes, treating both directions
 * alike: sides add up along the joining axis and the largest counts across it. placements starts
 * from outputSize with the same spacing, so its points match that size.
 */
#include "core/ImageEditing/ImageStitchGeometry.h"

#include <algorithm>

namespace mervane::core {

StitchSize ImageStitchGeometry::outputSize(
    const std::vector<QSize>& sizes, ImageStitchDirection direction, std::uint32_t spacing)
{
    StitchSize size;
    if (sizes.empty())
        return size;
    const bool horizontal = direction == ImageStitchDirection::Horizontal;
    // Gaps lie only between pictures, and the early return for an empty list keeps the subtraction
    // from wrapping. 100x50 and 80x70 joined horizontally with spacing 10 give 190x70.
    std::uint64_t along = std::uint64_t(spacing) * (sizes.size() - 1);
    std::uint64_t across = 0;
    for (const QSize& picture : sizes) {
        const auto width = std::uint64_t(std::max(0, picture.width()));
        const auto height = std::uint64_t(std::max(0, picture.height()));
        along += horizontal ? width : height;
        across = std::max(across, horizontal ? height : width);
    }
    size.Width = horizontal ? along : across;
    size.Height = horizontal ? across : along;
    return size;
}

bool ImageStitchGeometry::fitsOutputLimits(std::uint64_t width, std::uint64_t height)
{
    // Dividing tests the pixel count without forming the product; height >= 1 must come first to
    // rule out a division by zero.
    return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide && width <= MaxPixels / height;
}

std::vector<QPoint> ImageStitchGeometry::placements(
    const std::vector<QSize>& sizes, ImageStitchDirection direction, std::uint32_t spacing)
{
    const StitchSize total = outputSize(sizes, direction, spacing);
    const bool horizontal = direction == ImageStitchDirection::Horizontal;
    std::vector<QPoint> points;
    points.reserve(sizes.size());
    std::uint64_t along = 0;
    for (const QSize& picture : sizes) {
        if (horizontal) {
            // Centred across the joining axis, with an odd spare pixel left below: height 50 in 71
            // starts at 10.
            const std::uint64_t top = (total.Height - std::uint64_t(picture.height())) / 2;
            points.emplace_back(int(along), int(top));
            along += std::uint64_t(picture.width()) + spacing;
        } else {
            const std::uint64_t left = (total.Width - std::uint64_t(picture.width())) / 2;
            points.emplace_back(int(left), int(along));
            along += std::uint64_t(picture.height()) + spacing;
        }
    }
    return points;
}

} // namespace mervane::core
