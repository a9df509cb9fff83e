// The highlightable text: which characters take the highlight, the measured size and plain text.
#include "ui/CustomControls/HighlightableTextBlock.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

// Tests the highlight in two ways: a table feeds the pure range calculation, and painted images
// show which colour the characters really get. The remaining tests compare implicit sizes with
// each other and with font metrics, so they do not depend on the exact font installed. The
// painting test relies on the block's size being known first, because the image is made from it.
struct RangeCase
{
    const char* name;
    int length;
    int start;
    // Exclusive: 0 to 6 covers six characters, and an end equal to the length is still valid.
    int end;
    bool hasBrush;
    int expectedStart; // -1: no highlight
    int expectedEnd;
};

const RangeCase rangeCases[] = {
    { "Defaults", 10, -1, -1, true, -1, -1 },
    { "FirstSix", 10, 0, 6, true, 0, 6 },
    { "EndAtLength", 10, 4, 10, true, 4, 10 },
    { "EndBeyondLength", 10, 4, 11, true, -1, -1 },
    { "StartEqualsEnd", 10, 3, 3, true, -1, -1 },
    { "StartBelowZero", 10, -2, 5, true, -1, -1 },
    { "NoBrush", 10, 0, 6, false, -1, -1 },
    { "EmptyText", 0, 0, 0, true, -1, -1 },
};

class HighlightRanges : public ::testing::TestWithParam<RangeCase>
{ };

// Paints the block into an image and counts the pixels that are close to `colour`.
int pixelsOf(HighlightableTextBlock& block, QColor colour, int fromX, int toX)
{
    // Two spare pixels leave room for the fractional part that the conversion to int drops.
    QImage image(int(block.implicitWidth()) + 2, int(block.implicitHeight()) + 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        block.paint(&painter);
    }
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Clamping to the image lets callers pass 10000 for "up to the right edge".
        for (int x = std::max(0, fromX); x < std::min(image.width(), toX); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // All three channels must be within 40, so white and strongly blended glyph edges are
            // not counted.
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                && std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST_P(HighlightRanges, NeverClamped)
{
    const RangeCase& c = GetParam();
    const auto range = HighlightableTextBlock::highlightRange(c.length, c.start, c.end, c.hasBrush);
    if (c.expectedStart < 0) {
        EXPECT_FALSE(range.has_value());
    } else {
        // Asserted, not expected, because the lines below dereference the optional.
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->first, c.expectedStart);
        EXPECT_EQ(range->second, c.expectedEnd);
    }
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(HighlightableTextBlock, HighlightRanges, ::testing::ValuesIn(rangeCases),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(HighlightableTextBlock, DrawsTheRangeInTheHighlightColour)
{
    HighlightableTextBlock block;
    QFont font;
    font.setPixelSize(20);
    block.setFont(font);
    block.setText(QStringLiteral("WWWWWMMMMM"));
    block.setForeground(Qt::blue);
    // The text is five W and then five M, so this is the x where the highlight from 0 to 5 ends.
    const int half = int(QFontMetricsF(font).horizontalAdvance(QStringLiteral("WWWWW")));

    // No brush: the whole text in the foreground.
    block.setHighlightStart(0);
    block.setHighlightEnd(5);
    EXPECT_EQ(pixelsOf(block, Qt::red, 0, 10000), 0);
    EXPECT_GT(pixelsOf(block, Qt::blue, 0, half), 0);

    block.setHighlightBrush(Qt::red);
    EXPECT_GT(pixelsOf(block, Qt::red, 0, half), 20);
    // The 2 pixel margin keeps rounding and smoothed edges at the boundary out of the count.
    EXPECT_EQ(pixelsOf(block, Qt::red, half + 2, 10000), 0);
    EXPECT_GT(pixelsOf(block, Qt::blue, half + 2, 10000), 20);

    // One past the end: no highlight at all.
    block.setHighlightEnd(11);
    // The text has 10 characters, so an end of 11 drops the range as a whole instead of shortening
    // it to 10.
    EXPECT_EQ(pixelsOf(block, Qt::red, 0, 10000), 0);
}

TEST(HighlightableTextBlock, MeasuresTheWholeTextWithoutTrailingSpaces)
{
    HighlightableTextBlock block;
    EXPECT_EQ(block.implicitWidth(), 0);
    EXPECT_EQ(block.implicitHeight(), 0);

    block.setText(QStringLiteral("name.jpg"));
    const double width = block.implicitWidth();
    EXPECT_GT(width, 0);
    EXPECT_GT(block.implicitHeight(), 0);
    block.setText(QStringLiteral("name.jpg    "));
    // Only the trailing spaces differ, so the width must match exactly.
    EXPECT_EQ(block.implicitWidth(), width);

    // Narrow room does not wrap or shorten it.
    block.setWidth(10);
    block.setText(QStringLiteral("a rather long file name that would never fit.png"));
    EXPECT_GT(block.implicitWidth(), 100);
    const double oneLine = block.implicitHeight();
    block.setText(QStringLiteral("two\nlines"));
    // The factor 1.5 tells a second line from small differences in line height without assuming
    // exactly double.
    EXPECT_GT(block.implicitHeight(), oneLine * 1.5);
}

TEST(HighlightableTextBlock, FileNamesAreNeverReadAsMarkup)
{
    HighlightableTextBlock block;
    // Holds tags and an entity, which a rich text layout would swallow or replace.
    const QString name = QStringLiteral("<b>bold</b> &amp; <img src=x>.png");
    block.setText(name);
    const QFontMetricsF metrics(block.font());
    // Every character is laid out as written: the markup is as wide as its text.
    EXPECT_NEAR(block.implicitWidth(), std::ceil(metrics.horizontalAdvance(name)), 2.0);
    // Read as markup, the name would shrink from 33 characters to about the 11 of this text, so
    // twice that width separates the two readings.
    EXPECT_GT(block.implicitWidth(), metrics.horizontalAdvance(QStringLiteral("bold & .png")) * 2);
}
