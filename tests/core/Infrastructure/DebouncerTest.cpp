#include "core/Infrastructure/Debouncer.h"
#include "core/Infrastructure/Throttle.h"
#include "tests/support/TestTimeouts.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;
using mervane::core::Debouncer;
using mervane::core::Throttle;

namespace {

// Runs the event loop until a 50 ms timer started now has fired: an action a cancelled 10–20 ms
// timer would have run has had every chance to run by then.
bool runEventsPastLaterTimer()
{
    QTimer sentinel;
    sentinel.setSingleShot(true);
    QSignalSpy sentinelFired(&sentinel, &QTimer::timeout);
    sentinel.start(50ms);
    return sentinelFired.wait(mervane::test::scaled(5000));
}

} // namespace

TEST(DebouncerTest, RunsOnlyTheLatestActionOnceTheBurstSettles)
{
    Debouncer debouncer(10ms);
    QSignalSpy fired(&debouncer, &Debouncer::fired);
    std::vector<int> ran;
    for (int value : { 1, 2, 3 })
        debouncer.schedule([&ran, value] { ran.push_back(value); });
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(debouncer.isPending());

    ASSERT_TRUE(fired.wait(mervane::test::scaled(5000)));
    EXPECT_EQ(ran, std::vector<int> { 3 });
    EXPECT_FALSE(debouncer.isPending());
}

TEST(DebouncerTest, FlushRunsThePendingActionAtOnceAndCancelDropsIt)
{
    Debouncer debouncer(10ms);
    std::vector<int> ran;
    debouncer.schedule([&ran] { ran.push_back(1); });
    debouncer.flush();
    EXPECT_EQ(ran, std::vector<int> { 1 });
    debouncer.flush();
    EXPECT_EQ(ran, std::vector<int> { 1 }) << "nothing pending, nothing runs";

    debouncer.schedule([&ran] { ran.push_back(2); });
    debouncer.cancel();
    EXPECT_FALSE(debouncer.isPending());
    // A later timer: the cancelled action would have fired before it.
    ASSERT_TRUE(runEventsPastLaterTimer());
    EXPECT_EQ(ran, std::vector<int> { 1 });
}

TEST(ThrottleTest, RunsTheFirstValueAtOnceAndTheLatestAtTheEndOfTheInterval)
{
    Throttle throttle(20ms);
    QSignalSpy fired(&throttle, &Throttle::fired);
    std::vector<int> ran;
    for (int value : { 1, 2, 3, 4 })
        throttle.submit([&ran, value] { ran.push_back(value); });
    EXPECT_EQ(ran, std::vector<int> { 1 }) << "leading edge runs inside submit";
    EXPECT_TRUE(throttle.isPending());

    ASSERT_TRUE(fired.wait(mervane::test::scaled(5000)));
    EXPECT_EQ(ran, (std::vector<int> { 1, 4 }));
    EXPECT_FALSE(throttle.isPending());

    // The trailing run opened a new interval: a submit now waits for its end.
    throttle.submit([&ran] { ran.push_back(5); });
    EXPECT_EQ(ran, (std::vector<int> { 1, 4 }));
    ASSERT_TRUE(fired.wait(mervane::test::scaled(5000)));
    EXPECT_EQ(ran, (std::vector<int> { 1, 4, 5 }));
}

TEST(ThrottleTest, CancelDropsThePendingValue)
{
    Throttle throttle(10ms);
    std::vector<int> ran;
    throttle.submit([&ran] { ran.push_back(1); });
    throttle.submit([&ran] { ran.push_back(2); });
    throttle.cancel();
    EXPECT_FALSE(throttle.isPending());
    ASSERT_TRUE(runEventsPastLaterTimer());
    EXPECT_EQ(ran, std::vector<int> { 1 });
}
