// Configuration of the key-bindings window: its placement. The file is only read, never written.
#pragma once

#include "core/Config/KeybindingWindowProperties.h"
#include "core/Config/WindowConfigFile.h"

namespace mervane::core {

class KeybindingWindowConfig : public WindowConfigFile<KeybindingWindowProperties>
{
public:
    static constexpr const char* DefaultFileName = "KeybindingWindowConfig.json";

    KeybindingWindowConfig();
};

} // namespace mervane::core
