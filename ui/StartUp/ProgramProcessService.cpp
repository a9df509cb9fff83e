/*
 * Starts a second process of the program without holding up the caller. The worker turns a failed
 * start into an exception, which passes through the awaiting coroutine to runContained, where the
 * reporter is supplied.
 */
#include "ui/StartUp/ProgramProcessService.h"

#include "core/Infrastructure/Async.h"

#include <QCoreApplication>
#include <QProcess>

#include <stdexcept>
#include <utility>

namespace mervane::ui {
namespace {

QCoro::Task<void> start(ProgramProcessService::Starter starter)
{
    QCoro::Task<void> starting = core::runOnPool({}, [starter = std::move(starter)] {
        // An empty Starter means the real start through QProcess.
        const bool started
            = starter ? starter({}) : QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        if (!started)
            throw std::runtime_error("The program could not be started again.");
    });
    co_await std::move(starting);
}

} // namespace

ProgramProcessService::ProgramProcessService(Starter starter, Reporter report)
    : m_starter(std::move(starter))
    , m_report(std::move(report))
{ }

void ProgramProcessService::StartNewProcess()
{
    // The starter and the reporter are both copied, so a start under way does not depend on this
    // object staying alive.
    core::runContained(
        start(m_starter),
        [report = m_report](const QString& message) {
            if (report)
                report(message);
        },
        QStringLiteral("The program could not be started again."));
}

} // namespace mervane::ui
