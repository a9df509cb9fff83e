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

// Runs an awaited step like the others; a false result counts as a failure. Gives the failure's
// text, empty when the step did its work.
// lifetime: the name views a string literal (every caller's), which lasts as long as the program
QCoro::Task<QString> awaitStep(QLatin1String name, std::function<QCoro::Task<bool>()> step)
{
    if (!step)
        co_return QString();
    try {
        QCoro::Task<bool> running = step();
        if (!co_await std::move(running))
            co_return QStringLiteral("%1: not written").arg(name);
    } catch (...) {
        co_return QStringLiteral("%1: %2").arg(name, describe(std::current_exception()));
    }
    co_return QString();
}

// lifetime: the name views a string literal (every caller's), which lasts as long as the program
QCoro::Task<QString> awaitStep(QLatin1String name, std::function<QCoro::Task<void>()> step)
{
    if (!step)
        co_return QString();
    try {
        QCoro::Task<void> running = step();
        co_await std::move(running);
    } catch (...) {
        co_return QStringLiteral("%1: %2").arg(name, describe(std::current_exception()));
    }
    co_return QString();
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
    // The steps are the sequence's own from here: whoever started it may go while a save runs.
    const Steps steps = m_steps;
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
    attempt("window size", steps.saveWindowGeometry);
    attempt("hiding the window", steps.hideWindow);
    attempt("last file", steps.storeLastFile);
    // Tasks are named variables: GCC 12 destroys temporaries of a co_await expression twice.
    const auto awaited = [&failures](const QString& failure) {
        if (!failure.isEmpty())
            failures << failure;
    };
    QCoro::Task<QString> settings = awaitStep(QLatin1String("settings"), steps.saveSettings);
    awaited(co_await std::move(settings));
    QCoro::Task<QString> keyBindings = awaitStep(QLatin1String("key bindings"), steps.saveKeyBindings);
    awaited(co_await std::move(keyBindings));
    attempt("temporary files", steps.deleteTempFiles);
    QCoro::Task<QString> history = awaitStep(QLatin1String("recent files"), steps.saveHistory);
    awaited(co_await std::move(history));
    attempt("archive folder", steps.cleanupArchive);
    QCoro::Task<QString> toolWindows = awaitStep(QLatin1String("tool windows"), steps.saveToolWindowConfigs);
    awaited(co_await std::move(toolWindows));

    if (!failures.isEmpty()) {
        qCWarning(lcClosing) << "Closing was incomplete:" << failures;
        attempt("report", std::function<void()>([&] {
            if (steps.reportFailure)
                steps.reportFailure(failures.join(u'\n'));
        }));
    }
    if (steps.exit)
        steps.exit(failures.isEmpty() ? 0 : 1);
}

} // namespace mervane::ui
