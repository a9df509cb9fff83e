/*
 * Checks the arithmetic that places gallery tiles: the width of one tile, the size of a cell, the
 * number of rows that fit, and a layout that fills each column from top to bottom before it starts
 * the next. The static functions are checked against worked values. The layout object is checked
 * on a small example, against freshly built layouts after random edits, and with a very large
 * number of cells.
 */
#include "core/Gallery/GalleryLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace mervane::test {
namespace {

using core::GalleryLayout;
using core::ThumbnailStretch;

// As an item width, NaN asks for a width worked out from the picture. NaN is not even equal to
// itself, so it has to be recognised with isnan, not with ==.
constexpr double kAutomatic = std::numeric_limits<double>::quiet_NaN();

GalleryLayout::TileMetrics metrics(double width, double height, ThumbnailStretch stretch = ThumbnailStretch::Uniform)
{
    GalleryLayout::TileMetrics m;
    m.ItemWidth = width;
    m.ItemHeight = height;
    m.Stretch = stretch;
    return m;
}

GalleryLayout layoutOf(const std::vector<double>& widths, int rows, double padding = 4, double cellHeight = 10)
{
    GalleryLayout layout;
    layout.setPadding(padding);
    layout.setRows(rows);
    layout.setCellHeight(cellHeight);
    // Gives every cell the width 0 to start with; the loop then sets the real widths.
    layout.reset(static_cast<int>(widths.size()), 0);
    for (std::size_t i = 0; i < widths.size(); ++i)
        layout.setCellWidth(static_cast<int>(i), widths[i]);
    return layout;
}

TEST(GalleryLayoutTest, boxWidthTable)
{
    struct Case
    {
        const char* name;
        GalleryLayout::TileMetrics metrics;
        QSizeF picture;
        double expected;
    };
    // At height 104 the frame takes 4 and leaves 100, so a 300 x 200 picture becomes 150 wide and
    // the box 150 + 4 = 154. A box is never narrower than 25: the 10 x 100 picture would give 10 +
    // 4 = 14.
    const Case cases[] = {
        { "a fixed width", metrics(100, 104), { 300, 200 }, 100 },
        { "a fixed width below the minimum", metrics(10, 104), { 300, 200 }, 25 },
        { "automatic: the picture at the inner height, plus the frame", metrics(kAutomatic, 104), { 300, 200 }, 154 },
        { "automatic, picture not known yet: 3:2", metrics(kAutomatic, 104), {}, 154 },
        { "automatic with no stretch: the picture's own width", metrics(kAutomatic, 104, ThumbnailStretch::None),
            { 300, 200 }, 304 },
        { "automatic, fill behaves as uniform", metrics(kAutomatic, 54, ThumbnailStretch::Fill), { 100, 100 }, 54 },
        { "a narrow picture still gives the minimum", metrics(kAutomatic, 104), { 10, 100 }, 25 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GalleryLayout::boxWidth(c.metrics, c.picture), c.expected) << c.name;
}

TEST(GalleryLayoutTest, cellsAddTheItemFrameAndTheMargin)
{
    GalleryLayout::TileMetrics m = metrics(100, 150);
    m.MarginLeft = m.MarginTop = m.MarginRight = m.MarginBottom = 25;
    // The margins add 25 + 25 and the item frame 2, so 100 becomes 152, and the height 150 becomes
    // 202.
    EXPECT_DOUBLE_EQ(GalleryLayout::cellWidth(m, 100), 152);
    EXPECT_DOUBLE_EQ(GalleryLayout::cellHeight(m), 202);
    // Four rows of 202 need 808 and five would need 1010. A height too small for one row, or an
    // unbounded one, gives 1.
    EXPECT_EQ(GalleryLayout::rowsFitting(1000, 4, 202), 4);
    EXPECT_EQ(GalleryLayout::rowsFitting(100, 4, 202), 1);
    EXPECT_EQ(GalleryLayout::rowsFitting(std::numeric_limits<double>::infinity(), 4, 202), 1);
}

TEST(GalleryLayoutTest, columnsAreAsWideAsTheirWidestTile)
{
    // Two rows make the columns {10, 30}, {20, 20} and {5}, which are 30, 20 and 5 wide. Starting
    // at the padding of 4 they lie at 4, 34 and 54, and 54 + 5 + 4 gives the content width 63.
    const GalleryLayout layout = layoutOf({ 10, 30, 20, 20, 5 }, 2);
    EXPECT_EQ(layout.columns(), 3);
    EXPECT_DOUBLE_EQ(layout.columnX(0), 4);
    EXPECT_DOUBLE_EQ(layout.columnX(1), 34);
    EXPECT_DOUBLE_EQ(layout.columnX(2), 54);
    EXPECT_DOUBLE_EQ(layout.contentWidth(), 63);
    // Cell 3 is the second one in column 1, so its top is 4 + 10 = 14.
    EXPECT_EQ(layout.cellRect(3), (GalleryLayout::Rect { 34, 14, 20, 10 }));
    EXPECT_EQ(layout.cellRect(4), (GalleryLayout::Rect { 54, 4, 5, 10 }));
    // An index past the last cell gives an empty rectangle.
    EXPECT_EQ(layout.cellRect(5), GalleryLayout::Rect {});
}

TEST(GalleryLayoutTest, indexRangeTable)
{
    // The columns span 4 to 34, 34 to 54 and 54 to 59. Whole columns are returned, so 33..35
    // touches two of them and gives cells 0 to 3. Merely meeting an edge does not count: 0..4 and
    // 59..100 give { 0, -1 }, the empty range.
    const GalleryLayout layout = layoutOf({ 10, 30, 20, 20, 5 }, 2);
    struct Case
    {
        double left;
        double right;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        { 35, 40, { 2, 3 } },
        { 33, 35, { 0, 3 } },
        { 0, 4, { 0, -1 } },
        { 58, 100, { 4, 4 } },
        { 59, 100, { 0, -1 } },
        { 0, 1000, { 0, 4 } },
        { 40, 40, { 0, -1 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.indexRange(c.left, c.right), c.expected) << c.left << ".." << c.right;
}

TEST(GalleryLayoutTest, changesAfterALayoutGiveWhatAFreshLayoutGives)
{
    // The fixed seed repeats the same edits, so the step named in a failure can be reached again.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> width(5, 60);
    std::uniform_int_distribution<int> operation(0, 3);
    std::vector<double> widths;
    for (int i = 0; i < 40; ++i)
        widths.push_back(width(random));
    GalleryLayout layout = layoutOf(widths, 3);
    for (int step = 0; step < 200; ++step) {
        (void)layout.contentWidth(); // offsets built, then changed below
        // May equal the number of cells, which lets an insert append; the other operations skip
        // that value. The + 1 also avoids a modulo by zero when no cells are left.
        const int at = static_cast<int>(random() % (widths.size() + 1));
        switch (operation(random)) {
        case 0:
            if (at < static_cast<int>(widths.size())) {
                widths[static_cast<std::size_t>(at)] = width(random);
                layout.setCellWidth(at, widths[static_cast<std::size_t>(at)]);
            }
            break;
        case 1:
            widths.insert(widths.begin() + at, width(random));
            layout.insert(at, widths[static_cast<std::size_t>(at)]);
            break;
        case 2:
            if (at < static_cast<int>(widths.size())) {
                widths.erase(widths.begin() + at);
                layout.remove(at);
            }
            break;
        default:
            layout.setRows(1 + static_cast<int>(random() % 4));
            break;
        }
        // The plain vector received the same edit, so a layout built from it alone shows what the
        // edited one must equal.
        GalleryLayout fresh = layoutOf(widths, layout.rows());
        ASSERT_EQ(layout.columns(), fresh.columns()) << "step " << step;
        // Compared with float tolerance, which leaves room for rounding in sums of many widths.
        ASSERT_FLOAT_EQ(layout.contentWidth(), fresh.contentWidth()) << "step " << step;
        for (int c = 0; c < fresh.columns(); ++c)
            ASSERT_FLOAT_EQ(layout.columnX(c), fresh.columnX(c)) << "step " << step << " column " << c;
    }
}

TEST(GalleryLayoutTest, aHundredThousandTilesAreLaidOutWithoutTiles)
{
    GalleryLayout layout;
    layout.setPadding(4);
    layout.setRows(5);
    layout.setCellHeight(202);
    layout.reset(100000, 200);
    EXPECT_EQ(layout.columns(), 20000);
    EXPECT_DOUBLE_EQ(layout.contentWidth(), 8 + 20000 * 200.0);
    // The range runs from the start of column 100 to just inside column 101: two columns of five
    // cells, 500 to 509.
    EXPECT_EQ(layout.indexRange(4 + 100 * 200, 4 + 101 * 200 + 1), std::make_pair(500, 509));
}

} // namespace
} // namespace mervane::test
