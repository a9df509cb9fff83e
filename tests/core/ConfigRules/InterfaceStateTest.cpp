/*
 * Checks by table how a set of switches decides which parts of the interface are shown and how
 * high the title and bottom bars are. Each row gives a full input and a full result, so a change
 * to one output shows up even where a row was written for another.
 */
#include "core/Config/Rules/InterfaceState.h"

#include <gtest/gtest.h>

using namespace mervane::core;

TEST(InterfaceStateTest, ComputeInterfaceState)
{
    // Inputs: P S B H G GH Z F; expected: ui bottom hover gallery shortcuts overlay zoom title bottomH.
    struct Case
    {
        const char* name;
        InterfaceStateInputs in;
        InterfaceState expected;
    };
    // Both structs are filled by position, so their field order must stay as listed above: two
    // swapped flags would still compile. The heights are 32 and 26 where the interface is shown
    // outside full screen, and 0 in the other rows.
    const Case cases[] {
        { "preview mode hides everything but hover bar and overlay",
            { true, true, true, false, true, true, true, false },
            { false, false, true, false, false, true, false, 0, 0 } },
        { "everything shown", { false, true, true, true, true, false, true, false },
            { true, true, false, true, false, false, true, 32, 26 } },
        { "bottom toolbar off: hover bar shows, bottom bar keeps its height",
            { false, true, false, true, false, false, true, false },
            { true, false, true, false, false, false, true, 32, 26 } },
        { "hover bar not wanted", { false, true, false, false, false, false, false, false },
            { true, false, false, false, false, false, false, 32, 26 } },
        { "interface hidden: shortcuts and overlay, gallery only with GH",
            { false, false, true, true, true, false, true, false },
            { false, false, true, false, true, true, true, 0, 0 } },
        { "interface hidden, gallery kept by GH", { false, false, true, false, true, true, true, false },
            { false, false, false, true, true, true, true, 0, 0 } },
        { "full screen: bars have no height", { false, true, true, true, false, false, true, true },
            { true, true, false, false, false, false, true, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(computeInterfaceState(c.in), c.expected) << c.name;
}
