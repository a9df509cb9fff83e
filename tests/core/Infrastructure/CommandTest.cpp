// The command object: executions of one command in arrival order, never side by side; failures to
// the one handler; different commands independent.
#include "core/Infrastructure/Command.h"
#include "core/Infrastructure/Async.h"
#include "tests/support/AwaitTask.h"

#include <QPointer>
#include <QSignalSpy>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace mervane;
using core::Command;

namespace {

// The start entry is written before the first suspension, so it appears during the call itself if
// the command is free. The end entry needs a running event loop.
QCoro::Task<void> step(QStringList* log, QString name, int delayMs)
{
    *log << name + QStringLiteral(" start");
    co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    *log << name + QStringLiteral(" end");
}

// The short sleep makes the failure arrive from the event loop, after the call that started the
// execution has returned.
QCoro::Task<void> fail(QString message)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error(message.toStdString());
}

QCoro::Task<void> cancelled()
{
    throw core::OperationCanceled {};
    // Not reached, but it is what makes this function a coroutine. Without it the exception would
    // be thrown straight at the caller and not be stored in the returned task.
    co_return;
}

// Logs, has `owner` deleted from the event loop while it still runs, and logs again.
QCoro::Task<void> stepWhileTheOwnerGoes(QStringList* log, QString name, QObject* owner)
{
    *log << name + QStringLiteral(" start");
    // Deletion waits until control is back in the event loop, so the owner goes during the sleep
    // below, with this coroutine suspended.
    owner->deleteLater();
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    *log << name + QStringLiteral(" end");
}

// The error handler is static and shared by every Command, and it captures the fixture. TearDown
// has to remove it, or a later failure would write into a destroyed object.
class CommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Command::setErrorHandler([this](const QString& name, std::exception_ptr error) {
            errors << name + QStringLiteral(": ") + core::errorMessageFor(error, QString());
        });
    }
    void TearDown() override { Command::setErrorHandler({}); }

    QStringList errors;
};

TEST_F(CommandTest, ExecutionsRunOneAfterAnotherInArrivalOrder)
{
    QStringList log;
    Command command(QStringLiteral("Step"), [&log](QVariant parameter) { return step(&log, parameter.toString(), 5); });
    command.execute(QStringLiteral("a"));
    command.execute(QStringLiteral("b"));
    // Awaiting the last execution is enough: it cannot start before the two ahead of it have
    // ended.
    test::awaitTask(command.executeAsync(QStringLiteral("c")));
    EXPECT_EQ(log, (QStringList { "a start", "a end", "b start", "b end", "c start", "c end" }));
}

TEST_F(CommandTest, TheFirstExecutionStartsAtOnce)
{
    QStringList log;
    Command command(QStringLiteral("Step"), [&log](QVariant) { return step(&log, QStringLiteral("x"), 5); });
    command.execute();
    EXPECT_EQ(log, QStringList { QStringLiteral("x start") });
    // Queues a second execution behind the first and waits for it, so neither is still running
    // when the log it writes to goes out of scope.
    test::awaitTask(command.executeAsync());
}

TEST_F(CommandTest, DifferentCommandsDoNotWaitForEachOther)
{
    QStringList log;
    Command slow(QStringLiteral("Slow"), [&log](QVariant) { return step(&log, QStringLiteral("slow"), 30); });
    Command quick(QStringLiteral("Quick"), [&log](QVariant) { return step(&log, QStringLiteral("quick"), 1); });
    slow.execute();
    test::awaitTask(quick.executeAsync());
    // Index 2 means the log read slow start, quick start, quick end: the quick command finished
    // while the slow one was still in its 30 ms sleep.
    EXPECT_EQ(log.indexOf(QStringLiteral("quick end")), 2);
    // As above, a further execution is awaited so that the first slow one has ended before the log
    // is destroyed.
    test::awaitTask(slow.executeAsync());
}

TEST_F(CommandTest, FailuresGoToTheHandlerAndTheCommandStaysUsable)
{
    int runs = 0;
    Command command(QStringLiteral("Fragile"), [&runs](QVariant) {
        ++runs;
        return fail(QStringLiteral("broken %1").arg(runs));
    });
    // The failure does not come out of the awaited task, which ends normally; it shows up in
    // errors only. The second run proves that the queue moved on after the first failure.
    test::awaitTask(command.executeAsync());
    test::awaitTask(command.executeAsync());
    EXPECT_EQ(errors, (QStringList { "Fragile: broken 1", "Fragile: broken 2" }));
    EXPECT_FALSE(command.IsExecuting());
}

TEST_F(CommandTest, CancellationIsSilent)
{
    Command command(QStringLiteral("Stopped"), [](QVariant) { return cancelled(); });
    test::awaitTask(command.executeAsync());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CommandTest, SynchronousActionsRunInline)
{
    QVariant seen;
    Command command(QStringLiteral("Sync"), Command::sync([&seen](const QVariant& p) { seen = p; }));
    QSignalSpy executing(&command, &Command::IsExecutingChanged);
    command.execute(42);
    EXPECT_EQ(seen.toInt(), 42);
    // One change to true and one back to false, both within execute(), as no event loop runs in
    // this test.
    EXPECT_EQ(executing.count(), 2);
    EXPECT_FALSE(command.IsExecuting());
}

TEST_F(CommandTest, IsExecutingCoversTheQueue)
{
    QStringList log;
    Command command(QStringLiteral("Step"), [&log](QVariant) { return step(&log, QStringLiteral("s"), 5); });
    QSignalSpy executing(&command, &Command::IsExecutingChanged);
    command.execute();
    command.execute();
    EXPECT_TRUE(command.IsExecuting());
    test::awaitTask(command.executeAsync());
    EXPECT_FALSE(command.IsExecuting());
    // Three executions went through the queue, yet there are only two changes: the state does not
    // drop to false between one execution and the next.
    EXPECT_EQ(executing.count(), 2);
}

// As crop mode's overwrite: the view model that owns the command goes while the command's action
// still runs. The running execution ends, the one queued behind it ends without running.
TEST_F(CommandTest, ACommandThatGoesWhileItRunsLetsItsExecutionsEnd)
{
    QStringList log;
    QPointer<QObject> owner = new QObject;
    // The lambda only forwards to a free coroutine, which keeps its arguments in its own frame.
    // The running execution therefore does not depend on the lambda once the command and its
    // captures are gone.
    auto* command = new Command(
        QStringLiteral("Overwrite"),
        [&log, owner](QVariant parameter) { return stepWhileTheOwnerGoes(&log, parameter.toString(), owner); }, owner);
    QPointer<Command> alive(command);
    QCoro::Task<void> running = command->executeAsync(QStringLiteral("a"));
    QCoro::Task<void> queued = command->executeAsync(QStringLiteral("b"));
    test::awaitTask(std::move(running));
    // The command was destroyed together with its owner while "a" was suspended, and "a" still
    // reached its end.
    EXPECT_TRUE(alive.isNull());
    // Must complete and not hang, although the command it was queued on no longer exists. The log
    // without "b start" shows that its action was never called.
    test::awaitTask(std::move(queued));
    EXPECT_EQ(log, (QStringList { "a start", "a end" }));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
