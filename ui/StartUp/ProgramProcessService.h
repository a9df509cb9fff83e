// "New window": another process of the program's own executable, started detached with no argument
// on a worker (starting a process may take a moment). A start that fails is told in the main view's
// message overlay.
#pragma once

#include "ui/ViewModels/Services/IProcessService.h"

#include <QStringList>

#include <functional>

namespace mervane::ui {

class ProgramProcessService : public IProcessService
{
public:
    // Starts the program with these arguments; true when it started. Tests give their own.
    using Starter = std::function<bool(const QStringList& arguments)>;

    explicit ProgramProcessService(Starter starter = {});

    void StartNewProcess() override;

private:
    Starter m_starter;
};

} // namespace mervane::ui
