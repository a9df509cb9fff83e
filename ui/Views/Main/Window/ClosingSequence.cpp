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
    // Awaited steps are run the same way; a false result counts as a failure.
    auto awaitStep = [&failures](const char* name, auto& step) -> QCoro::Task<void> {
        if (!step)
            co_return;
        try {
            if constexpr (std::is_same_v<decltype(step()), QCoro::Task<bool>>) {
                if (!co_await step())
                    failures << QStringLiteral("%1: not written").arg(QLatin1String(name));
            } else {
                co_await step();
            }
        } catch (...) {
            failures << QStringLiteral("%1: %2").arg(QLatin1String(name), describe(std::current_exception()));
        }
    };

    attempt("window size", m_steps.saveWindowGeometry);
    attempt("hiding the window", m_steps.hideWindow);
    attempt("last file", m_steps.storeLastFile);
    co_await awaitStep("settings", m_steps.saveSettings);
    co_await awaitStep("key bindings", m_steps.saveKeyBindings);
    attempt("temporary files", m_steps.deleteTempFiles);
    co_await awaitStep("recent files", m_steps.saveHistory);
    attempt("archive folder", m_steps.cleanupArchive);
    co_await awaitStep("tool windows", m_steps.saveToolWindowConfigs);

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
