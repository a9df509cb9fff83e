// The pointer on the annotation canvas: creating each kind of mark, the text box of a click, small
// shapes dropped, the hit test and its tolerances, the resize handle, moving against the edges, and
// one history step per gesture.
#include "core/Annotation/AnnotationGestures.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

struct Canvas
{
    explicit Canvas(double width = 600, double height = 400) { document.setImageSize(width, height); }

    // Press, moves through the given points, release.
    void drag(AnnotationTool tool, std::initializer_list<QPointF> path)
    {
        auto it = path.begin();
        gestures.Press(*it, tool, style);
        for (++it; it != path.end(); ++it)
            gestures.Move(*it);
        gestures.Release();
    }

    AnnotationDocument document;
    AnnotationGestures gestures { document };
    AnnotationStyle style;
};

} // namespace

TEST(AnnotationGesturesTest, CreationTakesTheWholeStyle)
{
    Canvas c;
    c.style.strokeColorText = QStringLiteral("  #ff00ff ");
    c.style.lineWidth = std::nullopt;
    c.style.textBackgroundText = QStringLiteral("#FFF");
    c.style.mosaicSize = 16.5;
    c.style.strength = 30.5;
    c.drag(AnnotationTool::Rectangle, { { 10, 10 }, { 50, 60 } });
    ASSERT_EQ(c.document.annotations().size(), 1u);
    const ImageAnnotation& a = c.document.annotations()[0];
    EXPECT_EQ(a.StrokeColor, QStringLiteral("#ff00ff"));
    EXPECT_EQ(a.StrokeWidth, 4);
    EXPECT_EQ(a.TextBackgroundColor, QStringLiteral("#99000000")); // a short colour falls back
    EXPECT_EQ(a.MosaicBlockSize, 16); // halves to even
    EXPECT_EQ(a.MosaicColorStrength, 30);
    EXPECT_EQ(QPointF(a.X2, a.Y2), QPointF(50, 60));
    EXPECT_EQ(c.document.selectedId(), a.Id);

    // An empty text box gives the default text of the language.
    for (bool chinese : { false, true }) {
        AnnotationStyle blank;
        blank.text = QStringLiteral("  ");
        blank.chinese = chinese;
        EXPECT_EQ(AnnotationGestures::CreateAnnotation(AnnotationTool::Text, {}, {}, {}, blank).Text,
            chinese ? QStringLiteral("文字") : QStringLiteral("Text"));
    }
}

TEST(AnnotationGesturesTest, ReleaseRules)
{
    struct Case
    {
        const char* name;
        AnnotationTool tool;
        double fontSize;
        QPointF from;
        QPointF to;
        bool kept;
        QPointF secondCorner;
    };
    const Case cases[] = {
        { "text click at the default size", AnnotationTool::Text, 32, { 100, 100 }, { 100, 100 }, true,
            { 260, 157.6 } },
        { "text click at size 10", AnnotationTool::Text, 10, { 100, 100 }, { 102, 101 }, true, { 260, 148 } },
        { "text click at size 40", AnnotationTool::Text, 40, { 100, 100 }, { 100, 100 }, true, { 300, 172 } },
        { "text click near the corner", AnnotationTool::Text, 32, { 550, 380 }, { 550, 380 }, true, { 600, 400 } },
        { "text drag keeps its box", AnnotationTool::Text, 32, { 100, 100 }, { 110, 140 }, true, { 110, 140 } },
        { "rectangle click", AnnotationTool::Rectangle, 32, { 100, 100 }, { 101, 101 }, false, {} },
        { "ellipse click", AnnotationTool::Ellipse, 32, { 100, 100 }, { 100, 100 }, false, {} },
        { "line click", AnnotationTool::Line, 32, { 100, 100 }, { 101.5, 100 }, false, {} },
        { "arrow click", AnnotationTool::Arrow, 32, { 100, 100 }, { 100, 100 }, false, {} },
        { "a thin tall rectangle", AnnotationTool::Rectangle, 32, { 100, 100 }, { 101, 130 }, true, { 101, 130 } },
        { "drawn out of the picture", AnnotationTool::Line, 32, { 100, 100 }, { 900, -50 }, true, { 600, 0 } },
        { "a mosaic click", AnnotationTool::Mosaic, 32, { 100, 100 }, { 100, 100 }, true, { 100, 100 } },
    };
    for (const Case& t : cases) {
        Canvas c;
        c.style.fontSize = t.fontSize;
        c.drag(t.tool, { t.from, t.to });
        ASSERT_EQ(c.document.annotations().size(), t.kept ? 1u : 0u) << t.name;
        // A dropped shape adds no history step; a kept one exactly one.
        EXPECT_EQ(c.document.history().snapshotCount(), t.kept ? 2 : 1) << t.name;
        if (!t.kept) {
            EXPECT_FALSE(c.document.selectedId().has_value()) << t.name;
            continue;
        }
        const ImageAnnotation& a = c.document.annotations()[0];
        EXPECT_NEAR(a.X2, t.secondCorner.x(), 1e-9) << t.name;
        EXPECT_NEAR(a.Y2, t.secondCorner.y(), 1e-9) << t.name;
    }
}

TEST(AnnotationGesturesTest, BrushStrokesKeepPointsAPixelApart)
{
    Canvas c;
    c.style.mosaicBrushSize = 44;
    c.drag(AnnotationTool::Mosaic, { { 10, 10 }, { 10.4, 10.3 }, { 11, 10.5 }, { 30, 40 }, { 700, 40 } });
    ASSERT_EQ(c.document.annotations().size(), 1u);
    const ImageAnnotation& stroke = c.document.annotations()[0];
    ASSERT_TRUE(stroke.Points);
    // The second point is closer than one pixel (city-block) and dropped; the last is clamped.
    EXPECT_EQ(stroke.Points->size(), 4u);
    EXPECT_EQ(stroke.Points->back(), (AnnotationPoint { 600, 40 }));
    EXPECT_EQ(QRectF(QPointF(stroke.X1, stroke.Y1), QPointF(stroke.X2, stroke.Y2)), QRectF(10, 10, 590, 30));
    EXPECT_EQ(stroke.StrokeWidth, 44);
    EXPECT_EQ(c.document.history().snapshotCount(), 2);
}

TEST(AnnotationGesturesTest, HitTestAndHandles)
{
    Canvas c(6000, 4000);
    EXPECT_EQ(c.document.handleTolerance(), 100);
    Canvas small(600, 400);
    EXPECT_EQ(small.document.handleTolerance(), 14);

    struct Case
    {
        const char* name;
        AnnotationTool tool;
        double width;
        QPointF probe;
        bool hit;
    };
    const Case cases[] = {
        { "width 2 line, 10 away", AnnotationTool::Line, 2, { 150, 110 }, true },
        { "width 2 line, 11 away", AnnotationTool::Line, 2, { 150, 111 }, false },
        { "width 8 line, 16 away", AnnotationTool::Arrow, 8, { 150, 116 }, true },
        { "width 8 line, beyond its end", AnnotationTool::Arrow, 8, { 220, 100 }, false },
        { "inside a rectangle", AnnotationTool::Rectangle, 2, { 150, 100 }, true },
        { "8 outside a rectangle", AnnotationTool::Rectangle, 2, { 208, 100 }, true },
        { "9 outside a rectangle", AnnotationTool::Rectangle, 2, { 209, 100 }, false },
    };
    for (const Case& t : cases) {
        Canvas canvas;
        const QPointF end = t.tool == AnnotationTool::Rectangle ? QPointF(200, 150) : QPointF(200, 100);
        canvas.style.lineWidth = t.width;
        canvas.drag(t.tool, { { 100, 100 }, end });
        EXPECT_EQ(canvas.document.FindAnnotation(t.probe).has_value(), t.hit) << t.name;
    }

    // Overlapping marks: the later one is found.
    Canvas overlap;
    overlap.drag(AnnotationTool::Rectangle, { { 10, 10 }, { 100, 100 } });
    overlap.drag(AnnotationTool::Ellipse, { { 50, 50 }, { 150, 150 } });
    EXPECT_EQ(overlap.document.FindAnnotation({ 70, 70 })->Tool, AnnotationTool::Ellipse);

    // Mosaic strokes have no handle: a press near their corner moves them.
    Canvas brush;
    brush.drag(AnnotationTool::Mosaic, { { 10, 10 }, { 60, 60 } });
    const ImageAnnotation stroke = brush.document.annotations()[0];
    EXPECT_FALSE(brush.document.IsResizeHandle(stroke, { 60, 60 }));
    EXPECT_TRUE(brush.document.FindAnnotation({ 66, 66 }).has_value());
    EXPECT_EQ(AnnotationDocument::DistanceToSegment({ 3, 4 }, { 0, 0 }, { 0, 0 }), 5);
}

TEST(AnnotationGesturesTest, MovingAndResizing)
{
    Canvas c;
    c.drag(AnnotationTool::Rectangle, { { 100, 100 }, { 200, 150 } });
    // Dragged far past the right and bottom edges: stops flush, keeps its size.
    c.drag(AnnotationTool::Select, { { 150, 120 }, { 500, 300 }, { 900, 900 } });
    const ImageAnnotation moved = c.document.annotations()[0];
    EXPECT_EQ(QRectF(QPointF(moved.X1, moved.Y1), QPointF(moved.X2, moved.Y2)), QRectF(500, 350, 100, 50));
    EXPECT_EQ(c.document.history().snapshotCount(), 3);

    // Moving back starts from the press-time position plus the new offset.
    c.gestures.Press({ 550, 375 }, AnnotationTool::Select, c.style);
    c.gestures.Move({ 800, 375 });
    c.gestures.Move({ 540, 375 });
    c.gestures.Release();
    EXPECT_EQ(c.document.annotations()[0].X1, 490);

    // The handle resizes; until the two points meet the shape stays.
    const ImageAnnotation now = c.document.annotations()[0];
    c.drag(AnnotationTool::Select, { { now.X2 - 5, now.Y2 - 5 }, { now.X1, now.Y1 } });
    ASSERT_EQ(c.document.annotations().size(), 1u);
    EXPECT_EQ(c.document.annotations()[0].X2, now.X1);
    EXPECT_EQ(c.document.annotations()[0].Y2, now.Y1);

    // A drag that ends where it started adds nothing; undo removes a whole shape in one step.
    const int steps = c.document.history().snapshotCount();
    c.drag(AnnotationTool::Select, { { now.X1, now.Y1 }, { now.X1 + 30, now.Y1 }, { now.X1, now.Y1 } });
    EXPECT_EQ(c.document.history().snapshotCount(), steps);
    c.drag(AnnotationTool::Arrow, { { 10, 10 }, { 20, 20 }, { 30, 30 }, { 40, 40 } });
    EXPECT_EQ(c.document.annotations().size(), 2u);
    c.document.Undo();
    EXPECT_EQ(c.document.annotations().size(), 1u);

    // A press that hits nothing clears the selection and starts no gesture.
    EXPECT_TRUE(c.gestures.Press({ 5, 395 }, AnnotationTool::Select, c.style).selecting);
    EXPECT_FALSE(c.document.selectedId().has_value());
    EXPECT_FALSE(c.gestures.Move({ 50, 300 }));
    EXPECT_FALSE(c.gestures.Release());
}

TEST(AnnotationGesturesTest, HistoryCommands)
{
    Canvas c;
    for (int i = 0; i < 3; ++i)
        c.drag(AnnotationTool::Rectangle, { { 10.0 + i * 50, 10 }, { 40.0 + i * 50, 40 } });
    // Delete without a selection and clear on an empty list add nothing.
    c.document.setSelectedId(std::nullopt);
    EXPECT_FALSE(c.document.DeleteSelected());
    EXPECT_TRUE(c.document.ClearAnnotations());
    EXPECT_TRUE(c.document.annotations().empty());
    EXPECT_FALSE(c.document.ClearAnnotations());
    c.document.Undo();
    EXPECT_EQ(c.document.annotations().size(), 3u);
    c.document.Redo();
    EXPECT_TRUE(c.document.annotations().empty());
    c.document.Undo();

    // An undo that removes the selected annotation clears the selection.
    c.drag(AnnotationTool::Ellipse, { { 300, 300 }, { 350, 350 } });
    ASSERT_TRUE(c.document.selectedId().has_value());
    c.document.Undo();
    EXPECT_FALSE(c.document.selectedId().has_value());
    // Restoring a snapshot and committing it unchanged adds nothing.
    const int count = c.document.history().snapshotCount();
    c.document.Commit();
    EXPECT_EQ(c.document.history().snapshotCount(), count);
}
