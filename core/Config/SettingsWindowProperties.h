// Record of SettingsWindow.json: the settings window's placement and last chosen tab.
#pragma once

#include "core/Config/IWindowProperties.h"

#include <boost/describe/class.hpp>

namespace mervane::core {

struct SettingsWindowProperties : IWindowProperties
{
    int LastTab = 0;
};

BOOST_DESCRIBE_STRUCT(SettingsWindowProperties, (IWindowProperties), (LastTab))

} // namespace mervane::core
