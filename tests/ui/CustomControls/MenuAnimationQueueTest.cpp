// The menu's fades run one at a time, in the order of the open flag's values, none dropped.
#include "ui/CustomControls/MenuAnimationQueue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mervane::ui;

namespace {

// Events: 'o' pushes true, 'c' pushes false, 'f' ends the running fade.
// The record: "+" a fade-in requested, "-" a fade-out requested, "S"/"H" shown became true/false
// (a menu is shown before its fade-in starts).
struct QueueCase
{
    const char* name;
    const char* events;
    const char* record;
    bool shownAtEnd;
    bool busyAtEnd;
};

const QueueCase queueCases[] = {
    // A new menu pushes its first value, false: one closing fade, hidden afterwards.
    { "NewMenuClosesOnce", "cf", "-", false, false },
    { "OpenThenClose", "cfofcf", "-S+-H", false, false },
    // Open and close quickly: the close waits for the whole fade-in, then fades out and hides.
    { "QuickOpenClose", "cfocff", "-S+-H", false, false },
    { "OpenCloseOpenQueued", "cfocoff", "-S+-HS+", true, true },
    { "OpenCloseOpenAllDone", "cfocofff", "-S+-HS+", true, false },
    // Values are never merged: two opens run two fade-ins.
    { "TwoOpens", "ooff", "S++", true, false },
    { "FinishWithoutFadeIgnored", "f", "", false, false },
    { "StillOpeningWhenCloseArrives", "oc", "S+", true, true },
};

class MenuQueue : public ::testing::TestWithParam<QueueCase>
{ };

} // namespace

TEST_P(MenuQueue, RunsEveryValueInOrder)
{
    const QueueCase& c = GetParam();
    MenuAnimationQueue queue;
    std::string record;
    QObject::connect(&queue, &MenuAnimationQueue::fadeRequested, [&](bool open) { record += open ? '+' : '-'; });
    QObject::connect(&queue, &MenuAnimationQueue::shownChanged, [&] { record += queue.shown() ? 'S' : 'H'; });
    for (const char* e = c.events; *e; ++e) {
        if (*e == 'o')
            queue.push(true);
        else if (*e == 'c')
            queue.push(false);
        else
            queue.fadeFinished();
    }
    EXPECT_EQ(record, c.record);
    EXPECT_EQ(queue.shown(), c.shownAtEnd);
    EXPECT_EQ(queue.busy(), c.busyAtEnd);
}

INSTANTIATE_TEST_SUITE_P(MenuAnimationQueue, MenuQueue, ::testing::ValuesIn(queueCases),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST(MenuAnimationQueue, AFadeThatEndsAtOnceStartsTheNext)
{
    MenuAnimationQueue queue;
    std::vector<bool> fades;
    QObject::connect(&queue, &MenuAnimationQueue::fadeRequested, [&](bool open) {
        fades.push_back(open);
        queue.fadeFinished();
    });
    queue.push(true);
    queue.push(false);
    queue.push(true);
    EXPECT_EQ(fades, (std::vector<bool> { true, false, true }));
    EXPECT_TRUE(queue.shown());
    EXPECT_FALSE(queue.busy());
    EXPECT_EQ(queue.pending(), 0);
}
