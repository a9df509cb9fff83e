// Starting another process of the program ("New window"). The start-up layer implements it; the
// composition root hands it over (WindowViewModel::setProcessService). GUI thread only.
#pragma once

namespace mervane::ui {

class IProcessService
{
public:
    virtual ~IProcessService() = default;

    // Starts the program's own executable with no argument, detached, without waiting for it.
    virtual void StartNewProcess() = 0;
};

} // namespace mervane::ui
