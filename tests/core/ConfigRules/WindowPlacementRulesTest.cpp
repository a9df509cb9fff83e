/*
 * Checks the rules that turn a tool window's record into a placement, decide whether a resize is
 * recorded, and fit a placement to a screen. InitializeWindowSizeAndPosition reads the record
 * without looking at any screen, so even a far-off position passes through it unchanged.
 * FitToWorkingArea is the step that brings such a placement back into view. SetWindowSize covers
 * the opposite direction, from a live window to the size worth storing. Each rule is called with
 * plain values and its whole result is compared.
 */
#include "core/Config/Rules/WindowPlacementRules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

TEST(WindowPlacementRulesTest, InitializeWindowSizeAndPosition)
{
    using M = WindowPlacementMode;
    // The order is minimum and maximum width, then minimum and maximum height. Both ends are
    // exclusive when a record is applied: a width of 400 or a height of 1080 counts as no size at
    // all.
    const WindowSizeLimits limits { 400, 1920, 300, 1080 };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        ToolWindowPlacementRecord record;
        WindowPlacement expected;
    };
    // The record lists Top before Left while QPoint takes x first, so { 20, 10, ... } becomes
    // QPoint(10, 20). Position and size each count only as a complete pair, and one pair can be
    // missing without affecting the other.
    const Case cases[] {
        { "no record values: centred at own size", {}, { M::CenterScreen, {}, std::nullopt } },
        { "image information defaults", { std::nullopt, std::nullopt, 850, 495, false },
            { M::CenterScreen, {}, QSizeF(850, 495) } },
        { "position and size", { 20, 10, 800, 600, false }, { M::Manual, QPoint(10, 20), QSizeF(800, 600) } },
        { "Left without Top: centred", { std::nullopt, 10, std::nullopt, std::nullopt, false },
            { M::CenterScreen, {}, std::nullopt } },
        { "Width without Height: own size", { 5, 6, 800, std::nullopt, false },
            { M::Manual, QPoint(6, 5), std::nullopt } },
        { "maximised ignores the position but applies the size", { 5, 6, 800, 600, true },
            { M::Maximized, {}, QSizeF(800, 600) } },
        { "width equal to the minimum is not applied", { std::nullopt, std::nullopt, 400, 600, false },
            { M::CenterScreen, {}, std::nullopt } },
        { "height equal to the maximum is not applied", { std::nullopt, std::nullopt, 800, 1080, false },
            { M::CenterScreen, {}, std::nullopt } },
        { "off every screen: applied unchanged", { -5000, 90000, std::nullopt, std::nullopt, false },
            { M::Manual, QPoint(90000, -5000), std::nullopt } },
        { "size that is not a number: own size", { std::nullopt, std::nullopt, nan, 600, false },
            { M::CenterScreen, {}, std::nullopt } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacementRules::InitializeWindowSizeAndPosition(c.record, limits), c.expected) << c.name;
}

TEST(WindowPlacementRulesTest, SetWindowSize)
{
    const QSizeF minimum(400, 300);
    const QSizeF laidOut(812, 640);
    struct Case
    {
        const char* name;
        QSizeF oldSize, newSize;
        std::optional<QSizeF> expected;
    };
    // The value handed back is the laid-out size, not the new size that triggered it. The minimum
    // is inclusive here, unlike when a record is applied, so a window at exactly 400 x 300 is
    // recorded although that size would not be applied later.
    const Case cases[] {
        { "grown", { 700, 500 }, { 800, 600 }, laidOut },
        { "same size", { 800, 600 }, { 800, 600 }, std::nullopt },
        { "width below the minimum", { 800, 600 }, { 399, 600 }, std::nullopt },
        { "height below the minimum", { 800, 600 }, { 800, 299 }, std::nullopt },
        { "exactly the minimum is recorded", { 800, 600 }, { 400, 300 }, laidOut },
        { "tiny change is a change", { 800, 600 }, { 800.000001, 600 }, laidOut },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacementRules::SetWindowSize(c.oldSize, c.newSize, minimum, laidOut), c.expected) << c.name;
}

TEST(WindowPlacementRulesTest, FitToWorkingAreaKeepsARecordOnTheScreen)
{
    using M = WindowPlacementMode;
    ScreenSize screen;
    screen.WorkingAreaX = 0;
    // The working area starts 30 below the top of the screen, so a result that ignored its origin
    // would show up in each centred case.
    screen.WorkingAreaY = 30;
    screen.WorkingAreaWidth = 1920;
    screen.WorkingAreaHeight = 1050;
    screen.Width = 1920;
    screen.Height = 1080;
    screen.Scaling = 1;
    const QSizeF own(850, 495);
    const QSizeF minimum(400, 300);
    struct Case
    {
        const char* name;
        WindowPlacement placement;
        WindowPlacement expected;
    };
    // The size is settled first, each dimension by itself, and the position is judged with that
    // size. A window of 800 x 600 at x 1500 would end at 2300, beyond 1920, so it moves to x (1920
    // - 800) / 2 = 560 and y 30 + (1050 - 600) / 2 = 255. Only the Manual mode has its position
    // worked out; the other two keep an empty one and still get a limited size.
    const Case cases[] {
        { "inside: unchanged", { M::Manual, QPoint(100, 200), QSizeF(800, 600) },
            { M::Manual, QPoint(100, 200), QSizeF(800, 600) } },
        { "a width of 60,000: the working area's, centred", { M::Manual, QPoint(100, 200), QSizeF(60000, 60000) },
            { M::Manual, QPoint(0, 30), QSizeF(1920, 1050) } },
        { "off the screen: centred at its size", { M::Manual, QPoint(90000, -5000), QSizeF(800, 600) },
            { M::Manual, QPoint(560, 255), QSizeF(800, 600) } },
        { "hanging over the edge: centred", { M::Manual, QPoint(1500, 200), QSizeF(800, 600) },
            { M::Manual, QPoint(560, 255), QSizeF(800, 600) } },
        { "no size: the window's own", { M::Manual, QPoint(10, 40), std::nullopt },
            { M::Manual, QPoint(10, 40), own } },
        { "below the minimum", { M::Manual, QPoint(10, 40), QSizeF(50, 20) }, { M::Manual, QPoint(10, 40), minimum } },
        { "centred keeps its mode", { M::CenterScreen, {}, QSizeF(60000, 400) },
            { M::CenterScreen, {}, QSizeF(1920, 400) } },
        { "maximised keeps its mode, its normal size fits", { M::Maximized, {}, QSizeF(800, 70000) },
            { M::Maximized, {}, QSizeF(800, 1050) } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacementRules::FitToWorkingArea(c.placement, own, minimum, screen), c.expected) << c.name;
}
