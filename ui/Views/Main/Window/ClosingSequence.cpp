#include "ui/Views/Main/Window/ClosingSequence.h"

#include <QLoggingCategory>
#include <QStringList>

#include <exception>

Q_LOGGING_CATEGORY(lcClosing, "mervane.closing", QtWarningMsg)

namespace mervane::ui {

namespace {

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Runs an awaited step like the others; a false result counts as a failure.
QCoro::Task<void> awaitStep(const char* name, std::function<QCoro::Task<bool>()> step, QStringList& failures)
{
    if (!step)
        co_return;
    try {
        QCoro::Task<bool> running = step();
        if (!co_await std::move(running))
            failures << QStringLiteral("%1: not written").arg(QLatin1String(name));
    } catch (...) {
        failures << QStringLiteral("%1: %2").arg(QLatin1String(name), describe(std::current_exception()));
    }
}

QCoro::Task<void> awaitStep(const char* name, std::function<QCoro::Task<void>()> step, QStringList& failures)
{
    if (!step)
        co_return;
    try {
        QCoro::Task<void> running = step();
        co_await std::move(running);
    } catch (...) {
        failures << QStringLiteral("%1: %2").arg(QLatin1String(name), describe(std::current_exception()));
    }
}

} // namespace

ClosingSequence::ClosingSequence(Steps steps)
    : m_steps(std::move(steps))
{ }

QCoro::Task<void> ClosingSequence::run()
{
    if (m_running)
        co_return;
    m_running = true;
    QStringList failures;

    auto attempt = [&failures](const char* name, const auto& step) {
        if (!step)
            return;
        try {
            step();
        } catch (...) {
            failures << QStringLiteral("%1: %2").arg(QLatin1String(name), describe(std::current_exception()));
        }
    };
    attempt("window size", m_steps.saveWindowGeometry);
    attempt("hiding the window", m_steps.hideWindow);
    attempt("last file", m_steps.storeLastFile);
    // Tasks are named variables: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<void> settings = awaitStep("settings", m_steps.saveSettings, failures);
    co_await std::move(settings);
    QCoro::Task<void> keyBindings = awaitStep("key bindings", m_steps.saveKeyBindings, failures);
    co_await std::move(keyBindings);
    attempt("temporary files", m_steps.deleteTempFiles);
    QCoro::Task<void> history = awaitStep("recent files", m_steps.saveHistory, failures);
    co_await std::move(history);
    attempt("archive folder", m_steps.cleanupArchive);
    QCoro::Task<void> toolWindows = awaitStep("tool windows", m_steps.saveToolWindowConfigs, failures);
    co_await std::move(toolWindows);

    if (!failures.isEmpty()) {
        qCWarning(lcClosing) << "Closing was incomplete:" << failures;
        attempt("report", std::function<void()>([&] {
            if (m_steps.reportFailure)
                m_steps.reportFailure(failures.join(u'\n'));
        }));
    }
    if (m_steps.exit)
        m_steps.exit(failures.isEmpty() ? 0 : 1);
}

} // namespace mervane::ui
