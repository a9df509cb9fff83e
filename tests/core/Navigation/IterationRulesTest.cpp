/*
 * Checks the arithmetic that turns an index, a list length, a direction code and step flags into
 * the entry to show, for single pictures and side-by-side pairs. Two table-driven tests feed rows
 * to target and sideBySideStep; the others check step sizes, overflow, clearing of the preload
 * cache, direction codes and pair ends. Input with no valid result gives -1 from target and an
 * empty optional from sideBySideStep and sideBySideSecond. The tests share only the direction
 * constants, so their order does not matter.
 */
#include "core/Navigation/IterationRules.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// Directions are passed as plain ints, so the compiler does not stop other values. The table
// covers 4 and -1, which must give no target.
constexpr int Next = 0;
constexpr int Previous = 1;
constexpr int First = 2;
constexpr int Last = 3;

struct TargetCase
{
    const char* name;
    int index;
    int count;
    int direction;
    IterationFlags flags;
    // Looping wraps the target modulo count; otherwise it is clamped to 0 .. count - 1. Going back
    // 10 from 5 of 7 reaches -5, which becomes 2 or 0.
    bool looping;
    // -1 means no target, as for an unknown direction or an empty list.
    int expected;
};

} // namespace

TEST(IterationRulesTest, TargetTable)
{
    const IterationFlags none {};
    // The flags are positional: double step, skip 10, skip 100.
    const IterationFlags twice { true, false, false };
    const IterationFlags ten { false, true, false };
    const IterationFlags hundred { false, false, true };
    const IterationFlags tenAndHundred { false, true, true };
    // Skips may be longer than the list, so wrapping must cover several rounds: back 10 from 2 of
    // 7 is -8, and adding 7 once would still leave -1, while the right answer is 6. Forward 100
    // from 0 of 7 gives 100 mod 7 = 2.
    const TargetCase cases[] {
        // The table of a list of 7 at index 5.
        { "next", 5, 7, Next, none, false, 6 },
        { "next looping", 5, 7, Next, none, true, 6 },
        { "double step", 5, 7, Next, twice, false, 6 },
        { "double step looping", 5, 7, Next, twice, true, 0 },
        { "back 10", 5, 7, Previous, ten, false, 0 },
        { "back 10 looping", 5, 7, Previous, ten, true, 2 },
        { "forward 100", 5, 7, Next, hundred, false, 6 },
        { "forward 100 looping", 5, 7, Next, hundred, true, 0 },
        { "first", 5, 7, First, none, false, 0 },
        { "last", 5, 7, Last, none, false, 6 },
        { "first looping", 5, 7, First, none, true, 0 },
        { "last looping", 5, 7, Last, none, true, 6 },
        // Wrapping.
        { "previous from 0 looping", 0, 5, Previous, none, true, 4 },
        { "back 10 from 2 of 7 looping", 2, 7, Previous, ten, true, 6 },
        { "forward 100 from 0 of 7 looping", 0, 7, Next, hundred, true, 2 },
        { "one entry next looping", 0, 1, Next, none, true, 0 },
        { "one entry previous", 0, 1, Previous, hundred, false, 0 },
        { "one entry back 10 looping", 0, 1, Previous, ten, true, 0 },
        // Clamping.
        { "95 of 100 forward 10", 95, 100, Next, ten, false, 99 },
        { "3 back 10", 3, 100, Previous, ten, false, 0 },
        { "previous from 0", 0, 5, Previous, none, false, 0 },
        { "next at the last", 4, 5, Next, none, false, 4 },
        { "next at the last looping", 4, 5, Next, none, true, 0 },
        // 100 wins over 10.
        { "both skips", 0, 1000, Next, tenAndHundred, false, 100 },
        // Nothing else is a direction.
        { "direction 4", 1, 5, 4, none, false, -1 },
        { "direction -1", 1, 5, -1, none, true, -1 },
        { "empty list", 0, 0, Next, none, false, -1 },
    };
    for (const TargetCase& c : cases)
        EXPECT_EQ(IterationRules::target(c.index, c.count, c.direction, c.flags, c.looping), c.expected) << c.name;
}

TEST(IterationRulesTest, StepSizes)
{
    // The flags do not add up or multiply. The largest one set decides the step, so all three
    // together give 100.
    EXPECT_EQ(IterationRules::stepSize({}), 1);
    EXPECT_EQ(IterationRules::stepSize({ true, false, false }), 2);
    EXPECT_EQ(IterationRules::stepSize({ true, true, false }), 10);
    EXPECT_EQ(IterationRules::stepSize({ true, true, true }), 100);
}

TEST(IterationRulesTest, LargeIndexesDoNotOverflow)
{
    // Close enough to the largest 32-bit int (2,147,483,647) that adding 100 passes it, so the sum
    // must be formed in a wider type before it is clamped or wrapped.
    const int big = 2'147'483'600;
    EXPECT_EQ(IterationRules::target(big, big + 1, Next, { false, false, true }, false), big);
    // The list has big + 1 entries, so big + 100 wraps to 99.
    EXPECT_EQ(IterationRules::target(big, big + 1, Next, { false, false, true }, true), 99);
}

TEST(IterationRulesTest, PreloadCacheIsClearedOnlyBeyondTheWindow)
{
    const int window = 10;
    // A jump of 100 keeps the cache in a list of 8 and of 10, clears it in a list of 11.
    EXPECT_FALSE(IterationRules::clearsPreloadCache(Next, { false, false, true }, 8, window));
    EXPECT_FALSE(IterationRules::clearsPreloadCache(Next, { false, false, true }, 10, window));
    EXPECT_TRUE(IterationRules::clearsPreloadCache(Next, { false, false, true }, 11, window));
    EXPECT_TRUE(IterationRules::clearsPreloadCache(Previous, { false, false, true }, 11, window));
    // First and Last count as jumps without any flag, and follow the same limit: cleared at 11
    // entries, kept at 10.
    EXPECT_TRUE(IterationRules::clearsPreloadCache(First, {}, 11, window));
    EXPECT_TRUE(IterationRules::clearsPreloadCache(Last, {}, 11, window));
    EXPECT_FALSE(IterationRules::clearsPreloadCache(Last, {}, 10, window));
    // Single steps and jumps of 10 never do.
    EXPECT_FALSE(IterationRules::clearsPreloadCache(Next, {}, 1000, window));
    EXPECT_FALSE(IterationRules::clearsPreloadCache(Next, { false, true, false }, 1000, window));
}

TEST(IterationRulesTest, OnlyNextAndPreviousSetTheDirection)
{
    EXPECT_TRUE(IterationRules::setsDirection(Next));
    EXPECT_TRUE(IterationRules::setsDirection(Previous));
    EXPECT_FALSE(IterationRules::setsDirection(First));
    EXPECT_FALSE(IterationRules::setsDirection(Last));
    EXPECT_FALSE(IterationRules::setsDirection(7));
}

TEST(IterationRulesTest, SideBySideSteps)
{
    struct Case
    {
        const char* name;
        // Where the single step has already landed, not the index shown before it. From the pair
        // (4, 5), one step back gives target 3, and the pair to show starts at 2.
        int target;
        int count;
        bool looping;
        bool backwards;
        // The index of the pair's first picture; empty when there is nothing to show.
        std::optional<int> expected;
    };
    // Forward rows expect target + 1 and backward rows target - 1, before the ends of the list are
    // handled by wrapping, clamping or giving no result.
    const Case cases[] {
        // Forward from the pair (0, 1): the single step lands on 1, the pair (2, 3) is shown.
        { "forward", 1, 6, false, false, 2 },
        { "backward from (4, 5) to (2, 3)", 3, 6, false, true, 2 },
        { "backward to the first pair", 1, 6, false, true, 0 },
        { "backward from an odd start stays at 0", 0, 6, false, true, 0 },
        // The last entry has no partner without looping: the step shows the last pair instead of a
        // picture alone in a side-by-side window.
        { "forward onto the last: the last pair", 5, 7, false, false, 5 },
        { "forward onto the last of three: the last pair", 1, 3, false, false, 1 },
        { "forward onto the last, looping: shown with the first", 5, 7, true, false, 6 },
        { "last entry, no looping: nothing", 5, 6, false, false, std::nullopt },
        { "last entry looping forward: first pair", 5, 6, true, false, 0 },
        { "last entry looping backward: last pair", 5, 6, true, true, 4 },
        { "backward past 0 looping", 0, 6, true, true, 5 },
        { "list of one looping", 0, 1, true, false, 0 },
        { "list of one backward looping", 0, 1, true, true, 0 },
        { "outside the list", 6, 6, true, false, std::nullopt },
        { "negative", -1, 6, true, false, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IterationRules::sideBySideStep(c.target, c.count, c.looping, c.backwards), c.expected) << c.name;
}

TEST(IterationRulesTest, SideBySideFirstAndLastPairs)
{
    EXPECT_EQ(IterationRules::sideBySidePairStart(false, 9), 0);
    // The last pair starts at count - 2, here 7 for the pictures 7 and 8. With a single entry that
    // would be -1, so the start is held at 0.
    EXPECT_EQ(IterationRules::sideBySidePairStart(true, 9), 7);
    EXPECT_EQ(IterationRules::sideBySidePairStart(true, 2), 0);
    EXPECT_EQ(IterationRules::sideBySidePairStart(true, 1), 0);
    EXPECT_EQ(IterationRules::sideBySideSecond(7, 9, false), 8);
    EXPECT_EQ(IterationRules::sideBySideSecond(8, 9, false), std::nullopt);
    EXPECT_EQ(IterationRules::sideBySideSecond(8, 9, true), 0);
    // With one entry, wrapping would pair the picture with itself, so there is no second one even
    // when looping.
    EXPECT_EQ(IterationRules::sideBySideSecond(0, 1, true), std::nullopt);
    EXPECT_EQ(IterationRules::sideBySideSecond(-1, 9, true), std::nullopt);
}
