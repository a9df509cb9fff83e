#include "ui/Views/Main/HoverZoneTracker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace mervane::ui;

// The main view's pointer moves reach the hover bar as a show on entering the bottom band and a
// delayed hide (700 ms) on leaving it, only while the bar is available (preview mode).
TEST(HoverZoneTracker, HoverBarShowsInTheBottomBandOnlyWhileAvailable)
{
    HoverZoneTracker tracker;
    QSignalSpy shows(&tracker, &HoverZoneTracker::showHoverBar);
    QSignalSpy hides(&tracker, &HoverZoneTracker::hideHoverBarAfterDelay);

    tracker.pointerMoved(100, 500, 800, 600, false, false);
    EXPECT_EQ(shows.count(), 0);

    tracker.setProperty("hoverBarAvailable", true);
    tracker.pointerMoved(100, 500, 800, 600, false, false);
    tracker.pointerMoved(120, 520, 800, 600, false, false);
    EXPECT_EQ(shows.count(), 1);

    // Leaving over the bar itself keeps it; leaving elsewhere hides it after the delay.
    tracker.pointerMoved(100, 100, 800, 600, false, true);
    EXPECT_EQ(hides.count(), 0);
    tracker.pointerMoved(100, 500, 800, 600, false, false);
    EXPECT_EQ(shows.count(), 2);
    tracker.pointerMoved(100, 100, 800, 600, false, false);
    ASSERT_EQ(hides.count(), 1);
    EXPECT_EQ(hides.at(0).at(0).toInt(), 700);

    // Unavailable (preview mode off): nothing, and the band starts afresh afterwards.
    tracker.setProperty("hoverBarAvailable", false);
    tracker.pointerMoved(100, 500, 800, 600, false, false);
    tracker.setProperty("hoverBarAvailable", true);
    tracker.pointerMoved(100, 510, 800, 600, false, false);
    EXPECT_EQ(shows.count(), 3);
}

TEST(HoverZoneTracker, WindowButtonsFollowTheTopRightCorner)
{
    HoverZoneTracker tracker;
    tracker.setProperty("windowButtonsAvailable", true);
    QSignalSpy shows(&tracker, &HoverZoneTracker::showWindowButtons);
    QSignalSpy hides(&tracker, &HoverZoneTracker::hideWindowButtonsAfterDelay);
    QSignalSpy barShows(&tracker, &HoverZoneTracker::showHoverBar);

    tracker.pointerMoved(700, 50, 800, 600, false, false);
    EXPECT_EQ(shows.count(), 1);
    tracker.pointerMoved(100, 300, 800, 600, false, false);
    EXPECT_EQ(hides.count(), 1);
    EXPECT_EQ(barShows.count(), 0);
}
