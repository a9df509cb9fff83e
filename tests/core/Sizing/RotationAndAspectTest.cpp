/*
 * Checks how rotation angles step between quarter turns and how the width and height boxes of a
 * resize form follow each other while the user types. Both parts are tables of inputs and expected
 * results without shared state. The rotation tables cover three functions that treat the same
 * angle differently, so a row from one cannot be carried over to another. The aspect ratio table
 * works on text, because the function returns what both boxes should show, including text that is
 * no number.
 */
#include "core/Sizing/AspectRatioHelper.h"
#include "core/Sizing/RotationHelper.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {
constexpr auto Up = RotationDirection::Up;
constexpr auto Down = RotationDirection::Down;
} // namespace

TEST(RotationHelperTest, ValidRotations)
{
    // The angle is reduced by 360 before it is compared, so 450 counts as 90 and 720 as 0.
    for (double angle : { 0.0, 90.0, 180.0, 270.0, 360.0, 450.0, 720.0 })
        EXPECT_TRUE(RotationHelper::IsValidRotation(angle)) << angle;
    // The remainder keeps the angle's sign, so -90 leaves -90, which is not listed.
    for (double angle : { 45.0, 200.0, -90.0, 90.5 })
        EXPECT_FALSE(RotationHelper::IsValidRotation(angle)) << angle;
}

TEST(RotationHelperTest, StepTable)
{
    struct Case
    {
        double angle;
        RotationDirection direction;
        double expected;
    };
    const Case cases[] {
        { 270, Up, 0 }, // 360 becomes 0
        { 0, Down, 270 }, // -90 becomes 270
        { 0, Up, 90 },
        { 90, Down, 0 },
        { 180, Up, 270 },
        { 360, Up, 0 }, // 450, within 10 of 450, becomes 0
        { 45, Up, 90 }, // free angles snap upward whichever way was asked
        { 45, Down, 90 },
        { 200, Down, 270 },
        { 200, Up, 270 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotationHelper::StepAngle(c.angle, c.direction), c.expected)
            << c.angle << (c.direction == Up ? " up" : " down");
    // The snap to 0 looks at the sum, not at the starting angle: 445 + 90 = 535 is far from 450
    // and stays as it is, while 365 + 90 = 455 is within 10 of 450 and becomes 0.
    EXPECT_EQ(RotationHelper::Rotate(445, Up), 535);
    EXPECT_EQ(RotationHelper::Rotate(365, Up), 0);
}

TEST(RotationHelperTest, NextRotationAngleTable)
{
    struct Case
    {
        double angle, up, down;
    };
    // A free angle goes to the quarter turn on either side: 135 gives 180 up and 90 down, and 300
    // gives 0 up, standing for 360. An angle already on a quarter turn gives 0 up and 270 down,
    // whichever quarter it is.
    const Case cases[] { { -10, 0, 270 }, { 0, 0, 270 }, { 45, 90, 0 }, { 90, 0, 270 }, { 135, 180, 90 },
        { 180, 0, 270 }, { 225, 270, 180 }, { 270, 0, 270 }, { 300, 0, 270 } };
    for (const auto& c : cases) {
        EXPECT_EQ(RotationHelper::NextRotationAngle(c.angle, Up), c.up) << c.angle;
        EXPECT_EQ(RotationHelper::NextRotationAngle(c.angle, Down), c.down) << c.angle;
    }
}

TEST(AspectRatioHelperTest, TypingTable)
{
    using Boxes = AspectRatioHelper::Boxes;
    struct Case
    {
        const char* name;
        QString width, height;
        // Tells which box the user is typing in. The other one is the box that gets computed.
        bool editingWidth;
        double ratio;
        int pixelWidth, pixelHeight;
        Boxes expected;
    };
    const double ratio = 4000.0 / 3000.0;
    // A percentage is taken of the pixel size and replaced by the result plus a space: 50% of 4000
    // gives "2000 ". A result of 0 leaves just the space. Otherwise the typed number is kept as
    // text and the other box is computed, by 800 / (4 / 3) = 600 for a width. Halves round to the
    // even neighbour: 5 / 2 = 2.5 gives 2 and 7 / 2 = 3.5 gives 4.
    const Case cases[] {
        { "percentage in the width box", "50%", "3000", true, ratio, 4000, 3000, { "2000 ", "1500" } },
        { "percentage in the height box", "4000", "50%", false, ratio, 4000, 3000, { "2000", "1500 " } },
        { "percentage is cut", "33%", "1000", true, 1, 1000, 1000, { "330 ", "330" } },
        { "percentage giving 0", "1%", "1", true, 1, 10, 10, { " ", "0" } },
        { "width fills height", "800", "3000", true, ratio, 4000, 3000, { "800", "600" } },
        { "height fills width", "4000", "600", false, ratio, 4000, 3000, { "800", "600" } },
        { "half to even, down", "5", "1", true, 2, 4, 2, { "5", "2" } },
        { "half to even, up", "7", "1", true, 2, 4, 2, { "7", "4" } },
        { "white space and sign", " +800 ", "1", true, ratio, 4000, 3000, { " +800 ", "600" } },
        { "negative gives 0", "-800", "600", true, ratio, 4000, 3000, { "-800", "0" } },
        { "letter after digits removed", "80a", "600", true, ratio, 4000, 3000, { "80", "600" } },
        { "single non-digit stays", "a", "600", true, ratio, 4000, 3000, { "a", "600" } },
        { "empty height box is filled", "80", "", true, ratio, 4000, 3000, { "80", "60" } },
        { "height box holding text is filled", "800", "x", true, ratio, 4000, 3000, { "800", "600" } },
        { "group separators are no number", "1,000", "600", true, ratio, 4000, 3000, { "1,00", "600" } },
        { "huge result is limited", "2000000000", "1", true, 0.0001, 4, 3, { "2000000000", "4294967295" } },
    };
    // Text that is no number loses its last character, unless it is the sole one, and the other
    // box keeps its value: after "80a" the height is still 600, not 60. The last row would give
    // 2000000000 / 0.0001, which is held at 4294967295, the largest unsigned 32-bit number.
    for (const auto& c : cases) {
        EXPECT_EQ(AspectRatioHelper::SetAspectRatioForTextBox(
                      c.width, c.height, c.editingWidth, c.ratio, c.pixelWidth, c.pixelHeight),
            c.expected)
            << c.name;
    }
}
