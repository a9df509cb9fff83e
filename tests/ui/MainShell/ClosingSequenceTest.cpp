/*
 * Checks the order and the failure rules of closing the program, with callbacks that write their
 * names to a log in place of the real saving. The sequence takes its steps as a set of functions
 * and runs them one after another in a coroutine. A step that fails or throws does not stop the
 * rest; the reason is reported after the last step, and the exit code becomes 1. The tests also
 * cover absent steps, a second request during the first, and an owner that goes away halfway.
 */
#include "ui/Views/Main/Window/ClosingSequence.h"

#include "tests/support/AwaitTask.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace mervane::ui;

namespace {

// The steps capture this object by pointer, so it must stay in place and outlive the sequence that
// runs them.
struct Recorder
{
    QStringList log;
    bool settingsSaved = true;
    bool throwInHistory = false;
    QString reported;
    // Starts at -1 so that an exit that never came is told apart from an exit with 0.
    int exitCode = -1;

    ClosingSequence::Steps steps()
    {
        ClosingSequence::Steps s;
        s.saveWindowGeometry = [this] { log << "geometry"; };
        s.hideWindow = [this] { log << "hide"; };
        s.storeLastFile = [this] { log << "last file"; };
        // A coroutine lambda keeps its captures in the lambda object and not in the coroutine's
        // frame, so the function must live until its task reads them for the last time.
        s.saveSettings = [this]() -> QCoro::Task<bool> {
            log << "settings";
            co_return settingsSaved;
        };
        s.saveKeyBindings = [this]() -> QCoro::Task<void> {
            log << "key bindings";
            co_return;
        };
        s.deleteTempFiles = [this] { log << "temp"; };
        s.saveHistory = [this]() -> QCoro::Task<void> {
            log << "history";
            // Thrown after the log entry, so the failing step still shows up in the expected
            // order.
            if (throwInHistory)
                throw std::runtime_error("disk full");
            co_return;
        };
        s.cleanupArchive = [this] { log << "archive"; };
        s.saveToolWindowConfigs = [this]() -> QCoro::Task<bool> {
            log << "tool windows";
            co_return true;
        };
        s.reportFailure = [this](const QString& why) {
            log << "report";
            reported = why;
        };
        s.exit = [this](int code) {
            log << "exit";
            exitCode = code;
        };
        return s;
    }
};

// The full order without the ending. Each test appends "exit", or "report" and "exit", since a
// failure has to be told before the program goes.
const QStringList kAllSteps { "geometry", "hide", "last file", "settings", "key bindings", "temp", "history", "archive",
    "tool windows" };

} // namespace

TEST(ClosingSequence, RunsEveryStepInOrderAndExitsWithZero)
{
    Recorder r;
    ClosingSequence sequence(r.steps());
    mervane::test::awaitTask(sequence.run());
    EXPECT_EQ(r.log, (kAllSteps + QStringList { "exit" }));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.reported.isEmpty());
}

TEST(ClosingSequence, AFailedSaveStillClosesAfterSayingWhy)
{
    Recorder r;
    r.settingsSaved = false;
    ClosingSequence sequence(r.steps());
    mervane::test::awaitTask(sequence.run());
    EXPECT_EQ(r.log, (kAllSteps + QStringList { "report", "exit" }));
    EXPECT_TRUE(r.reported.contains("settings"));
    EXPECT_EQ(r.exitCode, 1);
}

TEST(ClosingSequence, AThrowingStepDoesNotStopTheOthers)
{
    Recorder r;
    r.throwInHistory = true;
    ClosingSequence sequence(r.steps());
    mervane::test::awaitTask(sequence.run());
    EXPECT_EQ(r.log, (kAllSteps + QStringList { "report", "exit" }));
    EXPECT_TRUE(r.reported.contains("disk full"));
    EXPECT_EQ(r.exitCode, 1);
}

TEST(ClosingSequence, AbsentStepsAreSkipped)
{
    Recorder r;
    ClosingSequence::Steps s = r.steps();
    // An empty function counts as nothing to do and not as a failure, so the exit code stays 0.
    s.saveKeyBindings = nullptr;
    s.saveHistory = nullptr;
    s.saveToolWindowConfigs = nullptr;
    ClosingSequence sequence(std::move(s));
    mervane::test::awaitTask(sequence.run());
    EXPECT_EQ(r.log, (QStringList { "geometry", "hide", "last file", "settings", "temp", "archive", "exit" }));
    EXPECT_EQ(r.exitCode, 0);
}

TEST(ClosingSequence, ASecondRequestWhileRunningIsIgnored)
{
    Recorder r;
    ClosingSequence::Steps s = r.steps();
    // The step needs the sequence it belongs to, which does not exist yet. The pointer is captured
    // by reference and filled in after the construction.
    ClosingSequence* self = nullptr;
    s.hideWindow = [&] {
        r.log << "hide";
        // The window manager asks again while the first close runs.
        mervane::test::awaitTask(self->run());
    };
    ClosingSequence sequence(std::move(s));
    self = &sequence;
    mervane::test::awaitTask(sequence.run());
    // Had the inner run() not returned at once, the later steps would have been logged twice.
    EXPECT_EQ(r.log.count("exit"), 1);
    EXPECT_EQ(r.log.count("settings"), 1);
}

TEST(ClosingSequence, FinishesAfterItsOwnerWentWhileASaveRan)
{
    Recorder r;
    ClosingSequence::Steps s = r.steps();
    s.saveSettings = [&r]() -> QCoro::Task<bool> {
        r.log << "settings";
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return true;
    };
    auto sequence = std::make_unique<ClosingSequence>(std::move(s));
    // A QCoro task starts at once and runs to its first suspension, here the sleep inside
    // saveSettings. The reset below therefore falls in the middle of the save, and the remaining
    // steps must be reached without the sequence object.
    QCoro::Task<void> running = sequence->run();
    // The window and its controller go while the settings are written.
    sequence.reset();
    mervane::test::awaitTask(std::move(running));
    EXPECT_EQ(r.log, (kAllSteps + QStringList { "exit" }));
    EXPECT_EQ(r.exitCode, 0);
}
