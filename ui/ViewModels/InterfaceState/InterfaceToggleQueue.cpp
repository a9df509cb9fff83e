#include "ui/ViewModels/InterfaceState/InterfaceToggleQueue.h"

namespace mervane::ui {

core::CommandQueue& InterfaceToggleQueue::queue()
{
    static core::CommandQueue queue;
    return queue;
}

} // namespace mervane::ui
