/*
 * Fixes two rules for the image background: which choice follows the current one, and which kind
 * and colours each choice stands for. Both take any integer, so values outside the known choices
 * are tested too.
 */
#include "core/Config/Rules/BackgroundChoice.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mervane::core;

TEST(BackgroundChoiceTest, ChangeBackgroundCycle)
{
    // The results follow (current + 1) % 10, where the C++ remainder keeps the sign: -15 gives -14
    // % 10 = -4. For the largest int the sum is 2147483648, which an int cannot hold, so the 8
    // needs wider arithmetic.
    const std::pair<int, int> cases[] {
        { 0, 1 },
        { 8, 9 },
        { 9, 0 },
        { 10, 1 },
        { 12, 3 },
        { -1, 0 },
        { -2, -1 },
        { -15, -4 },
        { std::numeric_limits<int>::max(), 8 },
    };
    for (const auto& [current, next] : cases)
        EXPECT_EQ(nextBackgroundChoice(current), next) << current;
}

TEST(BackgroundChoiceTest, BackgroundTable)
{
    struct Case
    {
        int choice;
        BackgroundSpec expected;
    };
    // Choice 10 has a colour of its own although stepping on from 9 returns to 0. Numbers outside
    // 0 to 10 give Transparent.
    const Case cases[] {
        { 0, { BackgroundKind::Transparent, 0, 0, 0 } },
        { 1, { BackgroundKind::NoiseTexture, 0, 0, 0 } },
        { 2, { BackgroundKind::Checkerboard, 0xFFFFFFFF, 0xF81F1F1F, 30 } },
        { 3, { BackgroundKind::Checkerboard, 0xFFEBEBEB, 0xFF282828, 60 } },
        { 4, { BackgroundKind::Solid, 0xFFFFFFFF, 0, 0 } },
        { 5, { BackgroundKind::Solid, 0xFFC8C8C8, 0, 0 } },
        { 6, { BackgroundKind::Solid, 0xFF9B9B9B, 0, 0 } },
        { 7, { BackgroundKind::Solid, 0xC8646464, 0, 0 } },
        { 8, { BackgroundKind::Solid, 0xC8323232, 0, 0 } },
        { 9, { BackgroundKind::Solid, 0xFF050505, 0, 0 } },
        { 10, { BackgroundKind::Solid, 0xFF303030, 0, 0 } },
        { 11, { BackgroundKind::Transparent, 0, 0, 0 } },
        { -1, { BackgroundKind::Transparent, 0, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(backgroundForChoice(c.choice), c.expected) << c.choice;
    // Colours are 0xAARRGGBB, so 0xC8646464 has an alpha of 0xC8.
    EXPECT_EQ(qAlpha(backgroundForChoice(7).BaseColour), 0xC8);
    EXPECT_EQ(qRed(backgroundForChoice(3).SquareColour), 0x28);
}
