// Record of KeybindingWindowConfig.json: the key-bindings window's placement.
#pragma once

#include "core/Config/IWindowProperties.h"

#include <boost/describe/class.hpp>

namespace mervane::core {

struct KeybindingWindowProperties : IWindowProperties
{ };

BOOST_DESCRIBE_STRUCT(KeybindingWindowProperties, (IWindowProperties), ())

} // namespace mervane::core
