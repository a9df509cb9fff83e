// Settings section "ImageScaling": stretching, interpolation and side-by-side display.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <boost/describe/class.hpp>

namespace mervane::core {

struct ImageScaling
{
    bool StretchImage = false;
    bool IsScalingSetToNearestNeighbor = false;
    bool ShowImageSideBySide = false;
};

BOOST_DESCRIBE_STRUCT(ImageScaling, (), (StretchImage, IsScalingSetToNearestNeighbor, ShowImageSideBySide))

} // namespace mervane::core
