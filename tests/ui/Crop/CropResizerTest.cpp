/*
 * Checks the crop geometry with plain numbers, without a window or a view model. Most tests run a
 * table or loop of cases against one calculation and print the case with a failure, so a broken
 * row can be told from its neighbours. The calculations take start geometry, a drag offset and the
 * image size, and return new geometry, so no test depends on another. The last test feeds finished
 * selections to the layout, which indexes its handles by resize mode.
 */
#include "ui/ViewModels/CropResizer.h"
#include "ui/ViewModels/CropLayout.h"

#include <gtest/gtest.h>

using mervane::ui::CropLayout;
using mervane::ui::CropResizeMode;
using mervane::ui::CropResizer;

namespace {

struct CropDragCase
{
    const char* name;
    QPointF start;
    QPointF offset;
    QPointF expected;
};

TEST(CropResizerTest, DraggingKeepsTheSelectionInsideTheImage)
{
    const QSizeF image(800, 600);
    // The top-left corner can go no further than image minus selection: 800 - 200 = 600 across and
    // 600 - 150 = 450 down. So 300 + 1000 ends at 600 and 225 + 999 at 450.
    const QSizeF selection(200, 150);
    const CropDragCase cases[] = {
        { "far right", { 300, 225 }, { 1000, 0 }, { 600, 225 } },
        { "far up-left", { 300, 225 }, { -5000, -5000 }, { 0, 0 } },
        { "inside", { 300, 225 }, { 10.5, -0.5 }, { 310.5, 224.5 } },
        { "far down", { 300, 225 }, { 0, 999 }, { 300, 450 } },
    };
    for (const CropDragCase& c : cases)
        EXPECT_EQ(CropResizer::dragTo(c.start, c.offset, selection, image), c.expected) << c.name;
    // A selection wider than the image stays at the left edge.
    EXPECT_EQ(CropResizer::dragTo({ 0, 0 }, { 50, 0 }, QSizeF(900, 100), image), QPointF(0, 0));
    // Halves go to the even neighbour: rounding half up would give 11 here, not 10.
    EXPECT_EQ(CropResizer::roundToEven(10.5), 10);
    EXPECT_EQ(CropResizer::roundToEven(11.5), 12);
}

struct CropResizeCase
{
    const char* name;
    CropResizeMode mode;
    QPointF offset;
    bool square;
    QRectF expected;
};

TEST(CropResizerTest, EachHandleMovesItsEdgesAndTheBoundsHold)
{
    const QSizeF image(800, 600);
    // The right edge is at 300 and the bottom at 250. A handle moves its own edges and the
    // opposite ones stay: Left by 30 gives x 130 and width 170. Squared corners take the longer
    // side: TopLeft by (-50, 10) makes 250 x 140, so 250 x 250, and with the bottom held at 250 y
    // becomes 0.
    const QRectF start(100, 100, 200, 150);
    const CropResizeCase cases[] = {
        { "top-left", CropResizeMode::TopLeft, { 30, 20 }, false, { 130, 120, 170, 130 } },
        { "top-right", CropResizeMode::TopRight, { 30, 20 }, false, { 100, 120, 230, 130 } },
        { "bottom-left", CropResizeMode::BottomLeft, { 30, 20 }, false, { 130, 100, 170, 170 } },
        { "bottom-right", CropResizeMode::BottomRight, { 30, 20 }, false, { 100, 100, 230, 170 } },
        { "left", CropResizeMode::Left, { 30, 20 }, false, { 130, 100, 170, 150 } },
        { "right", CropResizeMode::Right, { 30, 20 }, false, { 100, 100, 230, 150 } },
        { "top", CropResizeMode::Top, { 30, 20 }, false, { 100, 120, 200, 130 } },
        { "bottom", CropResizeMode::Bottom, { 30, 20 }, false, { 100, 100, 200, 170 } },
        { "top-left squared", CropResizeMode::TopLeft, { -50, 10 }, true, { 50, 0, 250, 250 } },
        { "bottom-right squared", CropResizeMode::BottomRight, { 10, 100 }, true, { 100, 100, 250, 250 } },
        { "top edge ignores square", CropResizeMode::Top, { 0, 20 }, true, { 100, 120, 200, 130 } },
        { "left past the right edge collapses", CropResizeMode::Left, { 500, 0 }, false, { 600, 100, 1, 150 } },
        { "left past the image's left edge", CropResizeMode::Left, { -140, 0 }, false, { 0, 100, 300, 150 } },
        { "right past the image's right edge", CropResizeMode::Right, { 900, 0 }, false, { 100, 100, 700, 150 } },
        { "bottom past the image's bottom edge", CropResizeMode::Bottom, { 0, 900 }, false, { 100, 100, 200, 500 } },
        { "top-left past everything", CropResizeMode::TopLeft, { 2000, 2000 }, false, { 799, 599, 1, 1 } },
    };
    for (const CropResizeCase& c : cases)
        EXPECT_EQ(CropResizer::resize(start, c.offset, c.mode, c.square, image), c.expected) << c.name;
}

TEST(CropResizerTest, TheSelectionNeverLeavesTheImage)
{
    const QSizeF image(320, 240);
    const QRectF start(40, 30, 100, 80);
    // The values 0 to 7 are cast to the mode, so a mode added to the enum needs a higher limit
    // here.
    for (int mode = 0; mode < 8; ++mode) {
        for (const QPointF offset :
            { QPointF(-1000, -1000), QPointF(1000, 1000), QPointF(-1000, 1000), QPointF(3, -7) }) {
            for (const bool square : { false, true }) {
                const QRectF r = CropResizer::resize(start, offset, CropResizeMode(mode), square, image);
                EXPECT_GE(r.x(), 0) << mode;
                EXPECT_GE(r.y(), 0) << mode;
                // A side never shrinks below 1, even when the handle is dragged far past the
                // opposite edge.
                EXPECT_GE(r.width(), 1) << mode;
                EXPECT_GE(r.height(), 1) << mode;
                EXPECT_LE(r.right(), image.width()) << mode;
                EXPECT_LE(r.bottom(), image.height()) << mode;
            }
        }
    }
}

TEST(CropResizerTest, TheFirstSelectionIsCentred)
{
    EXPECT_EQ(CropResizer::initialSelection({ 800, 600 }), QRectF(300, 200, 200, 200));
    EXPECT_EQ(CropResizer::initialSelection({ 300, 200 }), QRectF(75, 50, 150, 100));
    // Half of 301 x 201 is 150.5 x 100.5, rounded to 150 x 100. The margins 75.5 and 50.5 then
    // become 76 and 50, again to the even neighbour.
    EXPECT_EQ(CropResizer::initialSelection({ 301, 201 }), QRectF(76, 50, 150, 100));
    EXPECT_TRUE(CropResizer::initialSelection({ 0, 200 }).isNull());
}

TEST(CropResizerTest, LayoutPlacesHandlesLabelAndShading)
{
    const QSizeF canvas(800, 600);
    const QSizeF handle(20, 20);
    // Centred on the corner, the first handle would start at (-10, -10), so it is pushed back to
    // (0, 0). The label follows 2 to the right of it, at 0 + 20 + 2.
    const CropLayout corner = CropLayout::compute({ 0, 0, 200, 150 }, canvas, handle);
    EXPECT_EQ(corner.handles[0], QPointF(0, 0));
    EXPECT_EQ(corner.sizeLabel, QPointF(22, 0));
    EXPECT_EQ(corner.top.height(), 0);
    EXPECT_EQ(corner.left.width(), 0);

    const CropLayout edge = CropLayout::compute({ 600, 450, 200, 150 }, canvas, handle);
    // The far corner is (800, 600), and a handle of 20 still fits at 780 and 580.
    EXPECT_EQ(edge.handles[int(CropResizeMode::BottomRight)], QPointF(780, 580));
    EXPECT_EQ(edge.right.width(), 0);
    EXPECT_EQ(edge.bottom.height(), 0);

    const CropLayout middle = CropLayout::compute({ 100, 100, 200, 150 }, canvas, handle);
    // Handles are centred on their edge: x is 100 + 200 / 2 - 10 = 190 and y is 100 - 10 = 90.
    EXPECT_EQ(middle.handles[int(CropResizeMode::Top)], QPointF(190, 90));
    EXPECT_EQ(middle.handles[int(CropResizeMode::Left)], QPointF(90, 165));
    // Top and bottom span the full width, while left and right are only as high as the selection.
    // The four areas and the selection fill the canvas without overlap: 100 + 150 + 350 = 600 down
    // and 100 + 200 + 500 = 800 across.
    EXPECT_EQ(middle.top, QRectF(0, 0, 800, 100));
    EXPECT_EQ(middle.bottom, QRectF(0, 250, 800, 350));
    EXPECT_EQ(middle.left, QRectF(0, 100, 100, 150));
    EXPECT_EQ(middle.right, QRectF(300, 100, 500, 150));
    EXPECT_EQ(middle.sizeLabel, QPointF(112, 70));
}

} // namespace
