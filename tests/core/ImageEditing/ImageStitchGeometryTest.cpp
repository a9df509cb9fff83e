/*
 * Checks the arithmetic that lays pictures out in a row or a column: the total size, the top-left
 * corner of each picture, and whether a total stays within the output limits. Each table row
 * becomes a named test, and the same inputs go to outputSize and placements, so the two answers
 * must fit together. No picture is decoded or drawn; the functions are given plain numbers.
 */
#include "core/ImageEditing/ImageStitchGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace mervane::core {
namespace {

using Direction = ImageStitchDirection;

struct LayoutCase
{
    const char* name;
    std::vector<QSize> sizes;
    Direction direction;
    std::uint32_t spacing;
    StitchSize total;
    // One top-left corner for each entry of sizes, in the same order.
    std::vector<QPoint> places;
};

class StitchLayout : public ::testing::TestWithParam<LayoutCase>
{ };

TEST_P(StitchLayout, SizesAndPlacesThePictures)
{
    const LayoutCase& row = GetParam();
    EXPECT_EQ(ImageStitchGeometry::outputSize(row.sizes, row.direction, row.spacing), row.total);
    EXPECT_EQ(ImageStitchGeometry::placements(row.sizes, row.direction, row.spacing), row.places);
}

// In ThreeWithGapsBetweenOnly the width is 10 + 4 + 20 + 4 + 5 = 43 and the height is the tallest,
// 30. The third picture starts at 10 + 4 + 20 + 4 = 38 across and (30 - 6) / 2 = 12 down.
const LayoutCase layoutCases[] = {
    // The shorter picture is centred; the odd pixel left over lies below it.
    { "HorizontalCentredWithGap", { { 100, 50 }, { 100, 101 } }, Direction::Horizontal, 10, { 210, 101 },
        { { 0, 25 }, { 110, 0 } } },
    // The odd pixel left over lies to the right of the narrower picture.
    { "VerticalCentredNoGap", { { 100, 40 }, { 51, 40 } }, Direction::Vertical, 0, { 100, 80 },
        { { 0, 0 }, { 24, 40 } } },
    { "ThreeWithGapsBetweenOnly", { { 10, 10 }, { 20, 30 }, { 5, 6 } }, Direction::Horizontal, 4, { 43, 30 },
        { { 0, 10 }, { 14, 0 }, { 38, 12 } } },
    { "VerticalThreeWithGaps", { { 10, 10 }, { 20, 30 }, { 5, 6 } }, Direction::Vertical, 7, { 20, 60 },
        { { 5, 0 }, { 0, 17 }, { 7, 54 } } },
    { "SamePictureTwice", { { 8, 4 }, { 8, 4 } }, Direction::Horizontal, 2, { 18, 4 }, { { 0, 0 }, { 10, 0 } } },
    { "NoPictures", {}, Direction::Horizontal, 5, { 0, 0 }, {} },
};

INSTANTIATE_TEST_SUITE_P(ImageStitchGeometry, StitchLayout, ::testing::ValuesIn(layoutCases),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

struct LimitCase
{
    const char* name;
    std::uint64_t width;
    std::uint64_t height;
    bool fits;
};

class StitchLimits : public ::testing::TestWithParam<LimitCase>
{ };

TEST_P(StitchLimits, RefusesSidesAndAreasOverTheLimits)
{
    EXPECT_EQ(ImageStitchGeometry::fitsOutputLimits(GetParam().width, GetParam().height), GetParam().fits);
}

// A side may be at most 65,535 and an area at most 16,384 × 16,384 = 268,435,456 pixels. A strip
// of 65,535 × 4,096 = 268,431,360 fits; one more row makes it 268,496,895, which does not.
const LimitCase limitCases[] = {
    { "OnePixel", 1, 1, true },
    { "WidestRow", 65'535, 1, true },
    { "RowOnePastTheSide", 65'536, 1, false },
    { "TallestColumn", 1, 65'535, true },
    { "ColumnOnePastTheSide", 1, 65'536, false },
    { "LargestSquare", 16'384, 16'384, true },
    { "OneRowPastTheArea", 16'384, 16'385, false },
    { "OneColumnPastTheArea", 16'385, 16'384, false },
    { "WideStripWithinTheArea", 65'535, 4'096, true },
    { "WideStripPastTheArea", 65'535, 4'097, false },
    { "ZeroWidth", 0, 10, false },
    { "ZeroHeight", 10, 0, false },
    // A sum that would wrap a 32-bit size is still refused.
    { "HugeSides", 0x1'0000'0001ULL, 1, false },
};

INSTANTIATE_TEST_SUITE_P(ImageStitchGeometry, StitchLimits, ::testing::ValuesIn(limitCases),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(ImageStitchGeometry, SumsInSixtyFourBitsWithoutWrapping)
{
    // Three sides of 2,000,000,000 and two gaps of 4,000,000,000: either sum alone is past
    // 4,294,967,295, the largest 32-bit value.
    const std::vector<QSize> sizes(3, QSize(2'000'000'000, 1));
    const StitchSize total = ImageStitchGeometry::outputSize(sizes, Direction::Horizontal, 4'000'000'000U);
    EXPECT_EQ(total.Width, 6'000'000'000ULL + 8'000'000'000ULL);
    EXPECT_EQ(total.Height, 1U);
    EXPECT_FALSE(ImageStitchGeometry::fitsOutputLimits(total.Width, total.Height));
}

} // namespace
} // namespace mervane::core
