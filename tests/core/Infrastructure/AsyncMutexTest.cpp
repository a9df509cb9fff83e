#include "core/Infrastructure/AsyncMutex.h"
#include "tests/support/AwaitTask.h"

#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

using mervane::core::AsyncMutex;
using namespace std::chrono_literals;

namespace {

// Holds the mutex for a while, writing down when it got it and when it let go.
QCoro::Task<void> holder(AsyncMutex& mutex, QStringList& log, QString name, std::chrono::milliseconds work)
{
    const AsyncMutex::Lock lock = co_await mutex.lock();
    log.append(name + QStringLiteral(" in"));
    co_await QCoro::sleepFor(work);
    log.append(name + QStringLiteral(" out"));
}

QCoro::Task<void> quick(AsyncMutex& mutex, QStringList& log, QString name)
{
    const AsyncMutex::Lock lock = co_await mutex.lock();
    log.append(name);
}

// Lets go of the mutex half-way and goes on.
QCoro::Task<void> releasing(AsyncMutex& mutex, QStringList& log)
{
    {
        const AsyncMutex::Lock lock = co_await mutex.lock();
        co_await QCoro::sleepFor(10ms);
    }
    log.append(QStringLiteral("holder goes on"));
}

} // namespace

TEST(AsyncMutexTest, HoldersFollowEachOtherInArrivalOrder)
{
    AsyncMutex mutex;
    QStringList log;
    auto first = holder(mutex, log, QStringLiteral("a"), 40ms);
    auto second = holder(mutex, log, QStringLiteral("b"), 10ms);
    auto third = holder(mutex, log, QStringLiteral("c"), 0ms);
    EXPECT_TRUE(mutex.isLocked());
    EXPECT_EQ(mutex.waitingCount(), 2u);
    mervane::test::awaitTask(std::move(third));
    EXPECT_EQ(log, (QStringList { "a in", "a out", "b in", "b out", "c in", "c out" }));
    EXPECT_FALSE(mutex.isLocked());
    EXPECT_EQ(mutex.waitingCount(), 0u);
    mervane::test::awaitTask(std::move(first));
    mervane::test::awaitTask(std::move(second));
}

TEST(AsyncMutexTest, AFreeMutexIsTakenAtOnceAndTheNextWaiterResumesFromTheEventLoop)
{
    AsyncMutex mutex;
    QStringList log;
    // A free mutex: the holder runs to its end before the call returns.
    auto alone = quick(mutex, log, QStringLiteral("alone"));
    EXPECT_EQ(log, QStringList { "alone" });
    EXPECT_FALSE(mutex.isLocked());
    mervane::test::awaitTask(std::move(alone));

    // The waiter does not run inside the release: the releasing code goes on first.
    log.clear();
    auto held = releasing(mutex, log);
    auto waiting = quick(mutex, log, QStringLiteral("waiter"));
    mervane::test::awaitTask(std::move(waiting));
    mervane::test::awaitTask(std::move(held));
    EXPECT_EQ(log, (QStringList { "holder goes on", "waiter" }));
}
