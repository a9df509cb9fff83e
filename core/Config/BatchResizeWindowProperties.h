// Record of BatchResizeWindow.json: the batch-resize window's placement and last option choices.
#pragma once

#include "core/Config/IWindowProperties.h"

#include <boost/describe/class.hpp>

namespace mervane::core {

struct BatchResizeWindowProperties : IWindowProperties
{
    bool IsQualityEnabled = false;
    int ConvertToIndex = 0;
    int CompressionIndex = 0;
    int ResizeIndex = 0;
    int GenerateThumbnailsIndex = 0;
};

BOOST_DESCRIBE_STRUCT(BatchResizeWindowProperties, (IWindowProperties),
    (IsQualityEnabled, ConvertToIndex, CompressionIndex, ResizeIndex, GenerateThumbnailsIndex))

} // namespace mervane::core
