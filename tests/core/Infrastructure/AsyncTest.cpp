/*
 * Checks how coroutines hand work to the thread pool and get results, exceptions and cancellation
 * back. Small coroutines wrap runOnPool and awaitFuture, and awaitTask drives each from an
 * ordinary test body until it ends. Since the tests wait for that end, the coroutines can write
 * through pointers to the test's locals. The last two tests cover the end of the chain, where an
 * exception becomes a message text and runContained passes it to a callback.
 */
#include "core/Infrastructure/Async.h"
#include "tests/support/AwaitTask.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QException>
#include <QFuture>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mervane::core;
using mervane::test::awaitTask;

namespace {

// Both thread pointers are written from inside: workerThread by the pool lambda, resumedOn after
// the co_await. A pointer that is still null therefore shows that its step was not reached.
QCoro::Task<int> addOnPool(int a, int b, std::stop_token stop, QThread** workerThread, QThread** resumedOn)
{
    const int sum = co_await runOnPool(stop, [a, b, workerThread] {
        *workerThread = QThread::currentThread();
        return a + b;
    });
    *resumedOn = QThread::currentThread();
    co_return sum;
}

QCoro::Task<int> failOnPool(std::stop_token stop)
{
    // The explicit return type is needed: a lambda that only throws would be deduced as returning
    // void, and the task could not co_return its result as an int.
    co_return co_await runOnPool(stop, []() -> int { throw std::runtime_error("disk full"); });
}

QCoro::Task<std::unique_ptr<int>> moveOnlyOnPool(std::stop_token stop)
{
    co_return co_await runOnPool(stop, [] { return std::make_unique<int>(9); });
}

// The stop is requested by the worker itself, so the work has certainly begun by then. The token
// passed to the lambda must share its state with the source, and a stop this late must not replace
// the result with OperationCanceled.
QCoro::Task<bool> workerSeesToken(std::stop_source* source)
{
    co_return co_await runOnPool(source->get_token(), [source](std::stop_token token) {
        source->request_stop();
        return token.stop_requested();
    });
}

// The flag is set after the co_await, which lets the caller tell a suspended task from one that
// has already gone on.
QCoro::Task<int> awaitValue(QFuture<int> future, bool* resumed)
{
    auto done = awaitFuture(std::move(future));
    const int value = co_await std::move(done);
    *resumed = true;
    co_return value;
}

QCoro::Task<void> awaitVoid(QFuture<void> future)
{
    auto done = awaitFuture(std::move(future));
    co_await std::move(done);
}

// What the edge test's operations end with.
enum class Ending { Success, StdException, EmptyWhat, Unknown, Cancelled };

QCoro::Task<void> operationEndingWith(Ending ending, std::function<void()> onEnd)
{
    // Puts an await ahead of the ending, so the exceptions below leave a coroutine that has
    // already been through the pool.
    co_await runOnPool(std::stop_token {}, [] { return 0; });
    // Has to come before the switch, since four of the five endings leave by throwing and would
    // skip it.
    onEnd();
    switch (ending) {
    case Ending::Success:
        co_return;
    case Ending::StdException:
        throw std::runtime_error("Cannot open file");
    case Ending::EmptyWhat:
        throw std::runtime_error("");
    case Ending::Unknown:
        throw 42;
    case Ending::Cancelled:
        throw OperationCanceled {};
    }
}

} // namespace

TEST(AsyncTest, RunOnPoolRunsOnAWorkerAndResumesOnTheAwaitingThread)
{
    QThread* workerThread = nullptr;
    QThread* resumedOn = nullptr;
    const int sum = awaitTask(addOnPool(2, 3, {}, &workerThread, &resumedOn));
    EXPECT_EQ(sum, 5);
    EXPECT_NE(workerThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
}

TEST(AsyncTest, RunOnPoolRethrowsTheWorkersOwnException)
{
    try {
        awaitTask(failOnPool({}));
        FAIL() << "expected the worker's exception";
    } catch (const std::runtime_error& ex) {
        EXPECT_STREQ(ex.what(), "disk full");
    }
}

TEST(AsyncTest, RunOnPoolWithARequestedStopRunsNothingAndThrowsOperationCanceled)
{
    std::stop_source source;
    source.request_stop();
    QThread* workerThread = nullptr;
    QThread* resumedOn = nullptr;
    EXPECT_THROW(awaitTask(addOnPool(1, 1, source.get_token(), &workerThread, &resumedOn)), OperationCanceled);
    // The null pointer is the real proof that the lambda was skipped; the exception alone could
    // also have come after the work had run.
    EXPECT_EQ(workerThread, nullptr);
}

TEST(AsyncTest, RunOnPoolCarriesMoveOnlyResultsAndHandsTheTokenToTheWorker)
{
    auto value = awaitTask(moveOnlyOnPool({}));
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 9);

    std::stop_source source;
    EXPECT_TRUE(awaitTask(workerSeesToken(&source)));
}

TEST(AsyncTest, AFutureFinishedBeforeItIsAwaitedResumesFromTheEventLoop)
{
    // Finished on a worker before the await, or made ready in place: either way the task must give
    // control back to its caller first (going on inside the caller made results depend on timing).
    QFuture<int> onWorker = QtConcurrent::run([] { return 7; });
    onWorker.waitForFinished();
    // Both futures are finished at this point, so an await that went straight on would set the
    // flag before awaitValue returns.
    const std::pair<QFuture<int>, int> cases[] = { { onWorker, 7 }, { QtFuture::makeReadyFuture(8), 8 } };
    for (const auto& [future, expected] : cases) {
        bool resumed = false;
        QCoro::Task<int> task = awaitValue(future, &resumed);
        EXPECT_FALSE(resumed) << "the task went on inside its caller";
        EXPECT_EQ(awaitTask(std::move(task)), expected);
        EXPECT_TRUE(resumed);
    }
}

TEST(AsyncTest, AwaitFutureRethrowsWhatTheWorkThrew)
{
    // The catch-all below reads the error through errorMessageFor, so the check holds whether the
    // exception arrives as thrown or wrapped in a QUnhandledException.
    QFuture<void> failing = QtConcurrent::run([] { throw std::runtime_error("disk full"); });
    try {
        awaitTask(awaitVoid(failing));
        FAIL() << "expected the work's exception";
    } catch (...) {
        EXPECT_EQ(errorMessageFor(std::current_exception(), QString()), QStringLiteral("disk full"));
    }
}

TEST(AsyncTest, ErrorMessageForUsesWhatOrTheFallback)
{
    const QString fallback = QStringLiteral("Unexpected error");
    struct Case
    {
        std::exception_ptr error;
        QString expected;
    };
    // A text of blanks counts as no text, and neither a thrown int nor a null exception_ptr has
    // one, so these give the fallback. Cancellation gives an empty string even though a fallback
    // is offered, which callers can read as nothing to report. A QUnhandledException is unwrapped
    // first, so the inner text "wrapped" comes out.
    const std::vector<Case> cases {
        { std::make_exception_ptr(std::runtime_error("Archive is damaged")), QStringLiteral("Archive is damaged") },
        { std::make_exception_ptr(std::runtime_error("  ")), fallback },
        { std::make_exception_ptr(42), fallback },
        { std::make_exception_ptr(OperationCanceled {}), QString() },
        { std::make_exception_ptr(QUnhandledException(std::make_exception_ptr(std::logic_error("wrapped")))),
            QStringLiteral("wrapped") },
        { std::make_exception_ptr(QUnhandledException()), fallback },
        { std::exception_ptr {}, fallback },
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorMessageFor(c.error, fallback), c.expected) << c.expected.toStdString();
}

TEST(AsyncTest, RunContainedTurnsEveryFailureIntoOneMessage)
{
    const QString fallback = QStringLiteral("Unexpected error");
    struct Case
    {
        Ending ending;
        std::vector<QString> expected;
    };
    // The expected value is a list and not a single string, so a failure reported twice is caught
    // as well as one not reported. Success and cancellation must leave the list empty.
    const std::vector<Case> cases {
        { Ending::Success, {} },
        { Ending::StdException, { QStringLiteral("Cannot open file") } },
        { Ending::EmptyWhat, { fallback } },
        { Ending::Unknown, { fallback } },
        { Ending::Cancelled, {} },
    };
    for (const auto& c : cases) {
        std::vector<QString> messages;
        QEventLoop loop;
        // The operation ends right after onEnd (perhaps before runContained returns); the queued quit
        // is handled after that.
        auto onEnd = [&loop] { QTimer::singleShot(0, &loop, &QEventLoop::quit); };
        // The callbacks refer to messages and loop, so both have to outlive the operation;
        // loop.exec() below keeps this round of the loop alive until the queued quit.
        runContained(
            operationEndingWith(c.ending, onEnd), [&messages](const QString& m) { messages.push_back(m); }, fallback);
        loop.exec();
        EXPECT_EQ(messages, c.expected) << static_cast<int>(c.ending);
    }
}
