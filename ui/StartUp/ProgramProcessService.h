// "New window": another process of the program's own executable, started detached with no argument
// on a worker (starting a process may take a moment). A start that fails is told through the reporter
// (the composition root's shows it in the main view's message overlay).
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

    // Tells the user why a start failed.
    using Reporter = std::function<void(const QString& message)>;

    explicit ProgramProcessService(Starter starter = {}, Reporter report = {});

    void StartNewProcess() override;

private:
    Starter m_starter;
    Reporter m_report;
};

} // namespace mervane::ui
