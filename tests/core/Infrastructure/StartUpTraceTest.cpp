/*
 * Drives the start-up trace, a recorder of named phases with their times, through marking,
 * finishing and the JSON output. The trace is reached through static calls and is shared by the
 * whole process, so each test starts with resetForTesting(), which also says whether recording is
 * on. marks() gives the raw list with its repeats, while json() gives one value for each phase
 * name.
 */
#include "core/Infrastructure/StartUpTrace.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>

using mervane::core::StartUpTrace;

namespace {

class StartUpTraceTest : public ::testing::Test
{
protected:
    // Runs after a failed assertion as well, so the trace is left switched off for whichever test
    // comes next.
    void TearDown() override { StartUpTrace::resetForTesting(false); }
};

// The phases sit in an object under "startup". Text that cannot be parsed, or lacks that key, ends
// as an empty object, so a test fails on its contents and does not crash.
QJsonObject phasesOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object().value(QStringLiteral("startup")).toObject();
}

TEST_F(StartUpTraceTest, KeepsNothingWhenOff)
{
    StartUpTrace::resetForTesting(false);
    StartUpTrace::mark("main");
    StartUpTrace::finish("pictureFrame");
    EXPECT_TRUE(StartUpTrace::marks().isEmpty());
    EXPECT_FALSE(StartUpTrace::has("main"));
}

TEST_F(StartUpTraceTest, KeepsPhasesInOrderWithRisingTimes)
{
    StartUpTrace::resetForTesting(true);
    StartUpTrace::mark("main");
    // The pause separates the two times by more than the clock's resolution, which the strict
    // EXPECT_GT below depends on.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    StartUpTrace::mark("settingsRead");
    const auto marks = StartUpTrace::marks();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks.at(0).first, "main");
    EXPECT_EQ(marks.at(1).first, "settingsRead");
    EXPECT_GE(marks.at(0).second, 0.0);
    EXPECT_GT(marks.at(1).second, marks.at(0).second);
    EXPECT_TRUE(StartUpTrace::has("settingsRead"));
    EXPECT_FALSE(StartUpTrace::has("pictureFrame"));
}

TEST_F(StartUpTraceTest, JsonKeepsTheFirstTimeOfARepeatedPhase)
{
    StartUpTrace::resetForTesting(true);
    StartUpTrace::mark("main");
    StartUpTrace::mark("decodeFinished");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    StartUpTrace::mark("decodeFinished");
    const QJsonObject phases = phasesOf(StartUpTrace::json());
    ASSERT_TRUE(phases.contains(QStringLiteral("decodeFinished")));
    // The JSON value is rounded to one decimal: 12.34 becomes qRound(123.4) / 10 = 12.3. Index 1
    // is the first "decodeFinished", since index 0 is "main".
    EXPECT_DOUBLE_EQ(phases.value(QStringLiteral("decodeFinished")).toDouble(),
        qRound(StartUpTrace::marks().at(1).second * 10.0) / 10.0);
    // Three marks but two names, so the repeated phase takes up one entry.
    EXPECT_EQ(phases.size(), 2);
}

TEST_F(StartUpTraceTest, FinishMarksOnceAndKeepsLaterCallsOut)
{
    StartUpTrace::resetForTesting(true);
    StartUpTrace::mark("main");
    StartUpTrace::finish("pictureFrame");
    StartUpTrace::finish("pictureFrame");
    // One mark for "main" and one for each call of finish() make 3.
    EXPECT_EQ(StartUpTrace::marks().size(), 3);
    // The second call still marks but prints nothing more; the JSON keeps the first time.
    EXPECT_TRUE(phasesOf(StartUpTrace::json()).contains(QStringLiteral("pictureFrame")));
}

TEST_F(StartUpTraceTest, MarksFromSeveralThreadsAreAllKept)
{
    StartUpTrace::resetForTesting(true);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] {
            // All threads use the same name on purpose: marks() must keep repeats, so a lost entry
            // shows up in the total.
            for (int j = 0; j < 100; ++j)
                StartUpTrace::mark("worker");
        });
    for (std::thread& thread : threads)
        thread.join();
    // Read only after every thread is joined. Four threads with 100 marks each must give exactly
    // 400.
    EXPECT_EQ(StartUpTrace::marks().size(), 400);
}

} // namespace
