/*
 * Checks the geometry behind the zoom previewer, the drawing of one or two pictures and the
 * resizing of the window, by passing plain sizes to functions and comparing the rectangles, points
 * and scales they return. No window is created, so a row of numbers is the whole setup and no test
 * depends on another. Optional results are asserted before they are dereferenced, since an empty
 * one means there is nothing to draw or move. The scaled-copy test chains two steps: RenderImage
 * supplies source and destination, and tileRects narrows them to one tile.
 */
#include "core/Sizing/PicBoxGeometry.h"
#include "core/Sizing/WindowResizingRules.h"
#include "core/Sizing/ZoomPreviewerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mervane::core;

// The expected rectangle is the visible part of the content in canvas units: offset -translation /
// scale and size control / scale, both times canvas / content, which is 0.2 here. For "4x panned
// right", x is 3000 / 4 * 0.2 = 150 and the width is 1000 / 4 * 0.2 = 50.
TEST(ZoomPreviewerGeometryTest, ViewportTable)
{
    struct Case
    {
        const char* name;
        double scale;
        QPointF translation;
        QRectF expected;
    };
    // Control and previewed content 1000 x 800, canvas 200 x 160.
    const Case cases[] {
        { "fitted", 1, { 0, 0 }, { 0, 0, 200, 160 } },
        { "2x centred", 2, { -500, -400 }, { 50, 40, 100, 80 } },
        { "2x top left", 2, { 0, 0 }, { 0, 0, 100, 80 } },
        { "2x bottom right", 2, { -1000, -800 }, { 100, 80, 100, 80 } },
        { "4x panned right", 4, { -3000, -1200 }, { 150, 60, 50, 40 } },
        { "content pushed right: clamped at the left", 2, { 500, 400 }, { 0, 0, 50, 40 } },
        { "zoomed out", 0.5, { 250, 200 }, { 0, 0, 200, 160 } },
    };
    // A rectangle reaching past the canvas is cut, not shifted: translation 500 at scale 2 spans
    // -50 to 50, of which 0 to 50 remains.
    for (const auto& c : cases) {
        const QRectF rect = ZoomPreviewerGeometry::GetCurrentViewportRect(
            c.scale, c.translation, QSizeF(1000, 800), QSizeF(1000, 800), QSizeF(200, 160));
        EXPECT_EQ(rect, c.expected) << c.name << ": " << rect.x() << "," << rect.y() << " " << rect.width() << "x"
                                    << rect.height();
    }
    // One zero dimension, in the control or in the content, is enough for an empty rectangle.
    EXPECT_EQ(ZoomPreviewerGeometry::GetCurrentViewportRect(2, {}, QSizeF(0, 800), QSizeF(1000, 800), QSizeF(1, 1)),
        QRectF());
    EXPECT_EQ(ZoomPreviewerGeometry::GetCurrentViewportRect(2, {}, QSizeF(1000, 800), QSizeF(1000, 0), QSizeF(1, 1)),
        QRectF());
}

TEST(ZoomPreviewerGeometryTest, CanvasToContentAndGrabArea)
{
    // Each axis is scaled by content / canvas: 50 / 200 * 1000 = 250 and 40 / 160 * 800 = 200.
    EXPECT_EQ(ZoomPreviewerGeometry::ConvertPreviewPositionToMainControlPosition(
                  QPointF(50, 40), QSizeF(200, 160), QSizeF(1000, 800)),
        QPointF(250, 200));
    // A canvas without width gives the origin on both axes, although its height is usable.
    EXPECT_EQ(ZoomPreviewerGeometry::ConvertPreviewPositionToMainControlPosition(
                  QPointF(50, 40), QSizeF(0, 160), QSizeF(1000, 800)),
        QPointF(0, 0));
    const QRectF rect(50, 40, 100, 80);
    // The grab area reaches 10 units beyond the rectangle, limits included. The rectangle spans 50
    // to 150 by 40 to 120, so these two points are the outermost corners.
    EXPECT_TRUE(ZoomPreviewerGeometry::IsPointInViewportBorder(QPointF(40, 30), rect));
    EXPECT_TRUE(ZoomPreviewerGeometry::IsPointInViewportBorder(QPointF(160, 130), rect));
    // Both points lie 10.5 units outside on one axis and within range on the other; one axis is
    // enough to refuse.
    EXPECT_FALSE(ZoomPreviewerGeometry::IsPointInViewportBorder(QPointF(39.5, 60), rect));
    EXPECT_FALSE(ZoomPreviewerGeometry::IsPointInViewportBorder(QPointF(100, 130.5), rect));
}

TEST(ZoomPreviewerGeometryTest, MiniatureSizes)
{
    using M = ZoomPreviewerGeometry::Miniature;
    // The height is 150 and the width follows the picture's ratio: 150 * 3000 / 2000 = 225.
    EXPECT_EQ(ZoomPreviewerGeometry::miniatureSize(3000, 2000, false, 0, 0, 0), (M { 225, 150, 0 }));
    // Whole units for one image.
    EXPECT_EQ(ZoomPreviewerGeometry::miniatureSize(1000, 999, false, 0, 0, 0), (M { 150, 150, 0 }));
    // A thin strip is scaled down to the widest miniature instead of 50000 wide.
    EXPECT_EQ(ZoomPreviewerGeometry::miniatureSize(1000, 3, false, 0, 0, 0), (M { 300, 0.9, 0 }));
    EXPECT_EQ(ZoomPreviewerGeometry::miniatureSize(0, 3, false, 0, 0, 0), M {});
    // Side by side: from the display sizes.
    EXPECT_EQ(ZoomPreviewerGeometry::miniatureSize(10, 10, true, 300, 150, 100), (M { 300, 150, 100 }));
    // A total width above 300 shrinks all three values by one factor: 600 is halved, so 150
    // becomes 75 and 200 becomes 100. The 10 x 10 pixel size plays no part.
    EXPECT_EQ(ZoomPreviewerGeometry::miniatureSize(10, 10, true, 600, 150, 200), (M { 300, 75, 100 }));
}

TEST(ZoomPreviewerGeometryTest, MarginTable)
{
    using In = ZoomPreviewerGeometry::MarginInputs;
    struct Case
    {
        const char* name;
        // Filled by position in the table, so reordering the fields of MarginInputs changes what
        // the rows mean.
        In in;
        QSizeF expected;
    };
    // With the hover bar, a view 1000 wide instead of 1200 raises the first margin from 25 to 70,
    // and a height of 450 drops the second to 0. Without the bar the same small view keeps 25 on
    // both axes.
    const Case cases[] {
        { "no hover bar, no gallery", In { false, 1200, 800, 775, false, 0, 0, 0 }, { 25, 25 } },
        { "no hover bar, gallery", In { false, 1200, 800, 775, true, 90, 0, 90 }, { 25, 97 } },
        { "wide view, hover bar", In { true, 1200, 800, 775, false, 90, 40, 0 }, { 25, 25 } },
        { "wide view, hover bar and gallery", In { true, 1200, 800, 775, true, 90, 40, 0 }, { 25, 135 } },
        { "narrow view, hover bar", In { true, 1000, 800, 775, false, 90, 40, 0 }, { 70, 115 } },
        { "narrow view, hover bar and gallery", In { true, 1000, 800, 775, true, 90, 40, 0 }, { 70, 140 } },
        { "low view, hover bar", In { true, 1000, 450, 775, true, 90, 40, 0 }, { 70, 0 } },
        { "low view, no hover bar", In { false, 1000, 450, 775, false, 0, 0, 0 }, { 25, 25 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomPreviewerGeometry::margins(c.in), c.expected) << c.name;
}

TEST(PicBoxGeometryTest, ScalingTable)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // With two finite sizes the axes are scaled independently, so the ratio may change.
    EXPECT_EQ(PicBoxGeometry::CalculateScaling(QSizeF(200, 100), QSizeF(100, 100)), QSizeF(2, 1));
    // An infinite axis puts no limit on the picture and takes over the other axis's scale: 100 /
    // 200 = 0.5.
    EXPECT_EQ(PicBoxGeometry::CalculateScaling(QSizeF(inf, 100), QSizeF(400, 200)), QSizeF(0.5, 0.5));
    EXPECT_EQ(PicBoxGeometry::CalculateScaling(QSizeF(100, inf), QSizeF(400, 200)), QSizeF(0.25, 0.25));
    // A picture without width gets scale 0 on that axis instead of a division by zero; the other
    // axis is still 100 / 50 = 2.
    EXPECT_EQ(PicBoxGeometry::CalculateScaling(QSizeF(100, 100), QSizeF(0, 50)), QSizeF(0, 2));
    EXPECT_EQ(PicBoxGeometry::measure(QSizeF(inf, 100), QSizeF(400, 200)), QSizeF(200, 100));
}

TEST(PicBoxGeometryTest, ImageIsStretchedOverTheViewport)
{
    const auto rects = PicBoxGeometry::RenderImage(QRectF(0, 0, 300, 200), QSizeF(600, 200));
    EXPECT_EQ(rects.Destination, QRectF(0, 0, 300, 200));
    EXPECT_EQ(rects.Source, QRectF(0, 0, 600, 200));
    // Moving the viewport moves the destination alone; the source stays in picture pixels and
    // starts at the origin.
    const auto moved = PicBoxGeometry::RenderImage(QRectF(10, 20, 300, 200), QSizeF(30, 20));
    EXPECT_EQ(moved.Destination, QRectF(10, 20, 300, 200));
    EXPECT_EQ(moved.Source, QRectF(0, 0, 30, 20));
}

TEST(PicBoxGeometryTest, SideBySideHalves)
{
    // The last argument is the width of the second half. The first picture gets the remaining 300
    // - 100 = 200, which is also where the second begins.
    const auto rects
        = PicBoxGeometry::RenderImageSideBySide(QRectF(0, 0, 300, 100), QSizeF(400, 200), QSizeF(100, 100), 100);
    ASSERT_TRUE(rects);
    EXPECT_EQ(rects->First.Destination, QRectF(0, 0, 200, 100));
    EXPECT_EQ(rects->First.Source, QRectF(0, 0, 400, 200));
    EXPECT_EQ(rects->Second.Destination, QRectF(200, 0, 100, 100));
    EXPECT_EQ(rects->Second.Source, QRectF(0, 0, 100, 100));
    // A second half as wide as the viewport, or wider, leaves no room for the first, so there is
    // no result.
    EXPECT_FALSE(PicBoxGeometry::RenderImageSideBySide(QRectF(0, 0, 300, 100), QSizeF(1, 1), QSizeF(1, 1), 300));
    EXPECT_FALSE(PicBoxGeometry::RenderImageSideBySide(QRectF(0, 0, 300, 100), QSizeF(1, 1), QSizeF(1, 1), 400));
}

TEST(PicBoxGeometryTest, ViewportFallsBackToTheMainViewSize)
{
    // A usable size wins and is placed at the origin; the position (5, 5) is ignored.
    EXPECT_EQ(
        PicBoxGeometry::DetermineViewPort(QSizeF(300, 200), QPointF(5, 5), QSizeF(900, 900)), QRectF(0, 0, 300, 200));
    // With a zero width the main view's size is taken, and here the position does count.
    EXPECT_EQ(
        PicBoxGeometry::DetermineViewPort(QSizeF(0, 200), QPointF(5, 6), QSizeF(900, 800)), QRectF(5, 6, 900, 800));
    EXPECT_EQ(PicBoxGeometry::DetermineViewPort(QSizeF(0, 200), QPointF(5, 6), std::nullopt), QRectF());
}

TEST(PicBoxGeometryTest, ScaledCopyKeepsReductionsAtOrAboveHalf)
{
    // From half size upward, enlargements included, the full-size picture is used. Scale 0 also
    // answers 1, so no copy of zero size is asked for.
    EXPECT_EQ(PicBoxGeometry::copyScaleFor(1), 1);
    EXPECT_EQ(PicBoxGeometry::copyScaleFor(0.5), 1);
    EXPECT_EQ(PicBoxGeometry::copyScaleFor(3), 1);
    EXPECT_EQ(PicBoxGeometry::copyScaleFor(0), 1);
    for (double shown : { 0.49, 0.3, 0.267, 0.25, 0.1, 0.013 }) {
        const double copy = PicBoxGeometry::copyScaleFor(shown);
        // Drawn between 71 % and 100 % of the copy's size: never reduced below half.
        EXPECT_GE(copy, shown) << shown;
        // For 0.3 the copy's scale must lie from 0.3 to just under 0.424. The tiny addend absorbs
        // rounding.
        EXPECT_LT(copy, shown * std::sqrt(2.0) + 1e-12) << shown;
    }
    EXPECT_DOUBLE_EQ(PicBoxGeometry::copyScaleFor(0.25), 0.25);
}

TEST(PicBoxGeometryTest, TilesCoverThePicture)
{
    // Three columns (100, 100, 50) by two rows (100, 20), listed row by row, so index 2 closes the
    // first row.
    const QList<QRect> tiles = PicBoxGeometry::tiles(QSize(250, 120), 100);
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_EQ(tiles.first(), QRect(0, 0, 100, 100));
    EXPECT_EQ(tiles.at(2), QRect(200, 0, 50, 100));
    EXPECT_EQ(tiles.last(), QRect(200, 100, 50, 20));
    // The sum catches a gap or overlap among the tiles not looked at singly.
    qint64 area = 0;
    for (const QRect& tile : tiles)
        area += qint64(tile.width()) * tile.height();
    EXPECT_EQ(area, 250 * 120);
    // An exact fit adds no empty tile at the edge.
    EXPECT_EQ(PicBoxGeometry::tiles(QSize(100, 100), 100).size(), 1);
}

TEST(PicBoxGeometryTest, TilesOfAScaledCopyMapOntoTheDestination)
{
    // A 400 x 200 picture drawn over 200 x 100, from a half-size copy cut into 100 x 100 tiles.
    const auto rects = PicBoxGeometry::RenderImage(QRectF(0, 0, 200, 100), QSizeF(400, 200));
    // The tile is given in pixels of the copy, while the source in rects is in pixels of the full
    // picture, so both sizes are needed to convert between them.
    const auto first = PicBoxGeometry::tileRects(rects, QSizeF(400, 200), QSize(200, 100), QRect(0, 0, 100, 100));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Destination, QRectF(0, 0, 100, 100));
    EXPECT_EQ(first->Source, QRectF(0, 0, 100, 100));
    const auto second = PicBoxGeometry::tileRects(rects, QSizeF(400, 200), QSize(200, 100), QRect(100, 0, 100, 100));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Destination, QRectF(100, 0, 100, 100));
    // A drawn part that leaves a tile out.
    PicBoxGeometry::DrawRects part { QRectF(0, 0, 200, 200), QRectF(0, 0, 50, 50) };
    // The part shows picture columns 0 to 200, which are 0 to 100 in the copy. This tile starts at
    // 100 and merely touches them, so it is skipped.
    EXPECT_FALSE(PicBoxGeometry::tileRects(part, QSizeF(400, 200), QSize(200, 100), QRect(100, 0, 100, 100)));
    const auto clipped = PicBoxGeometry::tileRects(part, QSizeF(400, 200), QSize(200, 100), QRect(0, 0, 100, 100));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->Destination, QRectF(0, 0, 50, 50));
    EXPECT_EQ(clipped->Source, QRectF(0, 0, 100, 100));
}

TEST(WindowResizingRulesTest, GalleryWidth)
{
    SizingSettings s;
    s.AutoFit = true;
    ImageSize size;
    size.Width = 300;
    size.Height = 200;
    // A width of 300 is raised to 450, while 900 below passes unchanged.
    EXPECT_EQ(WindowResizingRules::GalleryWidth(size, 90, s), 450);
    size.Width = 900;
    EXPECT_EQ(WindowResizingRules::GalleryWidth(size, 0, s), 900);
    s.ScrollEnabled = true;
    size.Width = 300;
    // Scrolling adds 22 after the width has been raised: 450 + 22 = 472.
    EXPECT_EQ(WindowResizingRules::GalleryWidth(size, 90, s), 472);
    s.Maximized = true;
    // NaN is the answer when no width applies. It needs isnan, because NaN compares unequal even
    // to itself.
    EXPECT_TRUE(std::isnan(WindowResizingRules::GalleryWidth(size, 0, s)));
    // Fresh settings clear Maximized, so that switching AutoFit off is the sole cause of the NaN
    // below.
    s = SizingSettings {};
    s.AutoFit = false;
    EXPECT_TRUE(std::isnan(WindowResizingRules::GalleryWidth(size, 0, s)));
}

TEST(WindowResizingRulesTest, KeepWindowCentred)
{
    // The offset is half of old size minus new size: (800 - 1000) / 2 = -100, so a growing window
    // moves left and up.
    EXPECT_EQ(WindowResizingRules::KeepWindowSizeOffset(QSizeF(800, 600), QSizeF(1000, 700), 1), QPoint(-100, -50));
    // On a scaled screen the window moves by the change in screen pixels.
    EXPECT_EQ(WindowResizingRules::KeepWindowSizeOffset(QSizeF(800, 600), QSizeF(1000, 700), 2), QPoint(-200, -100));
    // Truncation toward zero.
    EXPECT_EQ(WindowResizingRules::KeepWindowSizeOffset(QSizeF(801, 600), QSizeF(800, 599), 1), QPoint(0, 0));
    // Without a previous size, or with one that has no width, there is no centre to keep and no
    // offset.
    EXPECT_FALSE(WindowResizingRules::KeepWindowSizeOffset(std::nullopt, QSizeF(1, 1), 1));
    EXPECT_FALSE(WindowResizingRules::KeepWindowSizeOffset(QSizeF(0, 600), QSizeF(1, 1), 1));
}
