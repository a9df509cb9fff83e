// The one turn shared by the interface toggles (preview mode, interface, bottom bar, hover bar...):
// they change overlapping state, so a toggle started while another runs waits for it.
#pragma once

#include "core/Infrastructure/AsyncMutex.h"

namespace mervane::ui {

class InterfaceToggleQueue
{
public:
    static core::AsyncMutex& queue();
};

} // namespace mervane::ui
