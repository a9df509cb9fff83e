/*
 * Pins down how a picture is scaled and placed in the space it is given. A table covers the scale
 * on each axis for four stretch modes, with unbounded space and an empty picture as edge cases,
 * and a second test covers the centred rectangle.
 */
#include "core/Gallery/StretchScaling.h"

#include <gtest/gtest.h>

#include <limits>

namespace mervane::test {
namespace {

using core::StretchScaling;
using core::ThumbnailStretch;

constexpr double kInfinite = std::numeric_limits<double>::infinity();

TEST(StretchScalingTest, scaleTable)
{
    struct Case
    {
        const char* name;
        QSizeF available;
        QSizeF content;
        ThumbnailStretch stretch;
        StretchScaling::Scale expected;
    };
    // For 200 x 100 in 100 x 100 the axis scales are 0.5 and 1, and the modes differ in which they
    // use. An unbounded axis takes the scale of the other one, so even Fill keeps the proportions
    // there.
    const Case cases[] = {
        { "none keeps the size", { 50, 50 }, { 200, 100 }, ThumbnailStretch::None, { 1, 1 } },
        { "uniform takes the smaller scale", { 100, 100 }, { 200, 100 }, ThumbnailStretch::Uniform, { 0.5, 0.5 } },
        { "uniform to fill takes the larger", { 100, 100 }, { 200, 100 }, ThumbnailStretch::UniformToFill, { 1, 1 } },
        { "fill scales each axis", { 100, 100 }, { 200, 100 }, ThumbnailStretch::Fill, { 0.5, 1 } },
        { "an unbounded width follows the height", { kInfinite, 50 }, { 200, 100 }, ThumbnailStretch::Fill,
            { 0.5, 0.5 } },
        { "an unbounded height follows the width", { 100, kInfinite }, { 200, 100 }, ThumbnailStretch::UniformToFill,
            { 0.5, 0.5 } },
        { "unbounded both ways keeps the size", { kInfinite, kInfinite }, { 200, 100 }, ThumbnailStretch::Uniform,
            { 1, 1 } },
        { "an empty picture scales by nothing", { 100, 100 }, { 0, 100 }, ThumbnailStretch::Fill, { 0, 1 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchScaling::scaleFor(c.available, c.content, c.stretch), c.expected) << c.name;
}

TEST(StretchScalingTest, thePictureIsCentredInItsBox)
{
    // Scaled by 0.5 the picture is 100 x 50; the 50 left over in height is split into 25 above and
    // 25 below.
    EXPECT_EQ(StretchScaling::drawRect({ 100, 100 }, { 200, 100 }, ThumbnailStretch::Uniform), QRectF(0, 25, 100, 50));
    // Uniform to fill overhangs left and right; the caller cuts it.
    EXPECT_EQ(StretchScaling::drawRect({ 100, 100 }, { 200, 100 }, ThumbnailStretch::UniformToFill),
        QRectF(-50, 0, 200, 100));
}

} // namespace
} // namespace mervane::test
