/*
 * Drives a thumbnail queue with real worker threads and checks the order of the work, the merging
 * of repeated requests, and what dropping, cancelling or destroying does to waiting and running
 * calls. The maker can hold calls back, which brings the queue into a known state: a test sets a
 * hold, sends requests, waits until workers are inside Make, acts on the queue, then releases and
 * waits for idle. Delivered results are recorded in Received under its own mutex.
 */
#include "core/Gallery/ThumbnailQueue.h"
#include "tests/core/Gallery/HeldThumbnailMaker.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace mervane::test {
namespace {

using namespace std::chrono_literals;

// What the sink received, in order.
struct Received
{
    void add(const core::ThumbnailResult& result, std::uint64_t generation)
    {
        std::scoped_lock lock(mutex);
        paths.append(result.Path);
        heights.append(result.Height);
        generations.append(generation);
    }
    QStringList list() const
    {
        std::scoped_lock lock(mutex);
        return paths;
    }
    // Tests lock this themselves to read the heights and generations. list() locks it too, so it
    // must not be called while the lock is held.
    mutable std::mutex mutex;
    QStringList paths;
    QList<std::uint32_t> heights;
    QList<std::uint64_t> generations;
};

class ThumbnailQueueTest : public ::testing::Test
{
protected:
    std::unique_ptr<core::ThumbnailQueue> makeQueue(int workers)
    {
        // The sink writes into this fixture, so the queue must not outlive it. The tests keep the
        // queue in a local variable, which is destroyed before the fixture.
        return std::make_unique<core::ThumbnailQueue>(maker, workers,
            [this](core::ThumbnailResult result, std::uint64_t generation) { received.add(result, generation); });
    }

    std::shared_ptr<HeldThumbnailMaker> maker = std::make_shared<HeldThumbnailMaker>();
    Received received;
};

TEST_F(ThumbnailQueueTest, theNewestRequestIsServedFirst)
{
    auto queue = makeQueue(1);
    // With the only worker held on a, the later requests have to wait together, so their order
    // does not depend on timing.
    maker->hold(QStringLiteral("a"));
    queue->Request(QStringLiteral("a"), 100);
    ASSERT_TRUE(maker->waitForStarted(1));
    for (const char* path : { "b", "c", "d" })
        queue->Request(QString::fromLatin1(path), 100);
    maker->release(QStringLiteral("a"));
    ASSERT_TRUE(queue->WaitForIdle(5s));
    // b, c and d were waiting in that order and are taken from the newest back.
    EXPECT_EQ(maker->made(), (QStringList { "a", "d", "c", "b" }));
    EXPECT_EQ(received.list(), maker->made());
}

TEST_F(ThumbnailQueueTest, aRepeatedRequestJoinsTheWaitingOneWithTheLargerHeight)
{
    auto queue = makeQueue(1);
    maker->hold(QStringLiteral("a"));
    queue->Request(QStringLiteral("a"), 100);
    ASSERT_TRUE(maker->waitForStarted(1));
    queue->Request(QStringLiteral("b"), 100);
    queue->Request(QStringLiteral("c"), 100);
    // b asked again, taller: it moves before c and is made once, at the larger height.
    queue->Request(QStringLiteral("b"), 200);
    EXPECT_EQ(queue->Waiting(), 2);
    // a is already being made at that height: not asked again.
    queue->Request(QStringLiteral("a"), 50);
    EXPECT_EQ(queue->Waiting(), 2);
    maker->release(QStringLiteral("a"));
    ASSERT_TRUE(queue->WaitForIdle(5s));
    EXPECT_EQ(maker->made(), (QStringList { "a", "b", "c" }));
    std::scoped_lock lock(received.mutex);
    // In the order of making: a at 100, b once at the larger 200, c at 100.
    EXPECT_EQ(received.heights, (QList<std::uint32_t> { 100, 200, 100 }));
}

TEST_F(ThumbnailQueueTest, retainDropsWaitingRequestsAndStopsRunningOnesWithoutDeliveringThem)
{
    auto queue = makeQueue(2);
    // With every call held, two workers take two of the five requests and three stay waiting.
    maker->holdAll(true);
    for (const char* path : { "a", "b", "c", "d", "e" })
        queue->Request(QString::fromLatin1(path), 64);
    ASSERT_TRUE(maker->waitForStarted(2));
    const QStringList running = maker->started();
    // Which two the workers took depends on when they woke: the waiting one kept is one they did not.
    QString waiting;
    // Three paths match and the last one found is kept; any of them would do.
    for (const char* path : { "a", "b", "c", "d", "e" })
        if (!running.contains(QString::fromLatin1(path)))
            waiting = QString::fromLatin1(path);
    // The user scrolled on: only that waiting one and one of the running ones are still wanted.
    queue->Retain({ waiting, running.first() });
    // The held call notices its stop on another thread, so the stopped list is read only after the
    // entry has arrived.
    ASSERT_TRUE(maker->waitForStopped(1));
    EXPECT_EQ(maker->stopped(), QStringList { running.last() });
    maker->holdAll(false);
    ASSERT_TRUE(queue->WaitForIdle(5s));
    QStringList delivered = received.list();
    // Two workers can finish in either order, so both lists are sorted before they are compared.
    delivered.sort();
    QStringList expected { waiting, running.first() };
    expected.sort();
    EXPECT_EQ(delivered, expected);
}

TEST_F(ThumbnailQueueTest, cancelAllDropsEverythingAndTheNextGenerationIsServed)
{
    auto queue = makeQueue(1);
    maker->hold(QStringLiteral("old"));
    queue->Request(QStringLiteral("old"), 64);
    ASSERT_TRUE(maker->waitForStarted(1));
    // The only worker is busy with the old request, so this one is cancelled before it can start.
    queue->Request(QStringLiteral("waiting"), 64);
    const std::uint64_t before = queue->Generation();
    queue->CancelAll();
    EXPECT_EQ(queue->Generation(), before + 1);
    EXPECT_EQ(queue->Waiting(), 0);
    // The running call is stopped as well, and its result must not reach the sink, where only the
    // new request may show up.
    ASSERT_TRUE(maker->waitForStopped(1));
    queue->Request(QStringLiteral("new"), 64);
    ASSERT_TRUE(queue->WaitForIdle(5s));
    EXPECT_EQ(received.list(), QStringList { "new" });
    EXPECT_FALSE(maker->started().contains(QStringLiteral("waiting")));
    std::scoped_lock lock(received.mutex);
    EXPECT_EQ(received.generations, QList<std::uint64_t> { before + 1 });
}

TEST_F(ThumbnailQueueTest, noMoreWorkersRunThanAllowed)
{
    auto queue = makeQueue(3);
    maker->holdAll(true);
    for (int i = 0; i < 20; ++i)
        queue->Request(QString::number(i), 32);
    ASSERT_TRUE(maker->waitForStarted(3));
    // The wait above proves only that at least three calls started; the pause gives a fourth one
    // time to show itself.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(maker->started().size(), 3);
    EXPECT_EQ(queue->Running(), 3);
    maker->holdAll(false);
    ASSERT_TRUE(queue->WaitForIdle(5s));
    EXPECT_EQ(received.list().size(), 20);
}

TEST_F(ThumbnailQueueTest, destroyingTheQueueStopsHeldWorkAndDeliversNothingMore)
{
    auto queue = makeQueue(2);
    maker->holdAll(true);
    queue->Request(QStringLiteral("a"), 64);
    queue->Request(QStringLiteral("b"), 64);
    queue->Request(QStringLiteral("c"), 64);
    ASSERT_TRUE(maker->waitForStarted(2));
    // The hold is still on, so only a stop request can free the two calls. The stopped list is
    // read right afterwards without waiting, so the destructor has to return only when both calls
    // have ended.
    queue.reset();
    EXPECT_EQ(maker->stopped().size(), 2);
    EXPECT_TRUE(received.list().isEmpty());
}

TEST_F(ThumbnailQueueTest, requestsWithoutPathOrHeightAreIgnored)
{
    auto queue = makeQueue(1);
    queue->Request(QString(), 64);
    queue->Request(QStringLiteral("a"), 0);
    // Neither request is queued, so nothing waits and the queue counts as idle.
    EXPECT_EQ(queue->Waiting(), 0);
    EXPECT_TRUE(queue->WaitForIdle(1s));
}

} // namespace
} // namespace mervane::test
