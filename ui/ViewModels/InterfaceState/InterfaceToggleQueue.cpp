/*
 * Holds the single mutex, created on first use, that serialises interface toggles.
 */
#include "ui/ViewModels/InterfaceState/InterfaceToggleQueue.h"

namespace mervane::ui {

core::AsyncMutex& InterfaceToggleQueue::queue()
{
    static core::AsyncMutex queue;
    return queue;
}

} // namespace mervane::ui
