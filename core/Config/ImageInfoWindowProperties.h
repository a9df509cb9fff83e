// Record of ImageInfoWindow.json: the image-information window's placement (850 x 495 by default).
#pragma once

#include "core/Config/IWindowProperties.h"

#include <boost/describe/class.hpp>

namespace mervane::core {

struct ImageInfoWindowProperties : IWindowProperties
{
    ImageInfoWindowProperties()
    {
        Width = 850;
        Height = 495;
    }
};

BOOST_DESCRIBE_STRUCT(ImageInfoWindowProperties, (IWindowProperties), ())

} // namespace mervane::core
