/*
 * Checks the model that holds scale, translation and panning state for a zoomable picture, without
 * any widget. A zoom request goes through the dead zone and the lower limits first, then the
 * content is scaled around a point and the translation is kept within the view. The result tells
 * whether the model zoomed, was reset or stayed unchanged. View and content sizes have to be set
 * before the translation can be limited, which is why most tests start from makeModel. Panning is
 * a sequence of start, move and end that needs a zoomed-in picture.
 */
#include "core/Sizing/ZoomPanModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mervane::core;

namespace {

using Result = ZoomPanModel::ZoomResult;

// A 1000 x 800 view whose content (the scroll viewer) has the same size.
ZoomPanModel makeModel()
{
    // With content as large as the view, the fitted state has translation (0, 0), so expected
    // offsets come from zooming and panning alone.
    ZoomPanModel model;
    model.setViewSize(QSizeF(1000, 800));
    model.setContentSize(QSizeF(1000, 800));
    return model;
}

ZoomPanSettings zoomSettings(double speed = 0.15, bool avoidZoomingOut = true)
{
    ZoomPanSettings s;
    s.ZoomSpeed = speed;
    s.AvoidZoomingOut = avoidZoomingOut;
    return s;
}

} // namespace

TEST(ZoomPanModelTest, WheelStepAddsTheSpeed)
{
    // Steps are added, not multiplied: 1 + 0.15 + 0.15 = 1.3, where multiplying would give 1.3225.
    // zoomValue is the scale in percent.
    ZoomPanModel model = makeModel();
    EXPECT_EQ(model.ZoomWithPointerWheelCore(true, QPointF(500, 400), zoomSettings()), Result::Zoomed);
    EXPECT_DOUBLE_EQ(model.scale(), 1.15);
    EXPECT_DOUBLE_EQ(model.zoomValue(), 115);
    EXPECT_EQ(model.ZoomWithPointerWheelCore(true, QPointF(500, 400), zoomSettings()), Result::Zoomed);
    EXPECT_DOUBLE_EQ(model.scale(), 1.3);
}

TEST(ZoomPanModelTest, SpeedInsideTheDeadZoneResets)
{
    // One step from 1 reaches 1.05 or 1.03, both within 0.05 of 1, so the wheel falls back to the
    // fitted view instead of leaving it.
    for (double speed : { 0.05, 0.03 }) {
        ZoomPanModel model = makeModel();
        EXPECT_EQ(model.ZoomWithPointerWheelCore(true, QPointF(10, 10), zoomSettings(speed)), Result::Reset) << speed;
        EXPECT_EQ(model.scale(), 1);
        EXPECT_EQ(model.zoomValue(), 100);
    }
}

TEST(ZoomPanModelTest, DeadZoneIncludesBothEnds)
{
    ZoomPanModel model = makeModel();
    // ZoomBy takes the scale to reach, not a factor. Going to 2 first makes sure the reset has
    // something to undo.
    model.ZoomBy(2, std::nullopt, zoomSettings());
    EXPECT_EQ(model.ZoomBy(1.05, std::nullopt, zoomSettings()), Result::Reset);
    model.ZoomBy(2, std::nullopt, zoomSettings());
    EXPECT_EQ(model.ZoomBy(1.0500001, std::nullopt, zoomSettings()), Result::Zoomed);
    // The tolerance can be changed on a live model, and the wider limit is again included.
    model.setDeadzoneTolerance(0.2);
    EXPECT_EQ(model.ZoomBy(1.2, std::nullopt, zoomSettings()), Result::Reset);
}

TEST(ZoomPanModelTest, ButtonStepsInAndBackOutReset)
{
    ZoomPanModel model = makeModel();
    model.ZoomBy(model.scale() * 1.2, std::nullopt, zoomSettings());
    EXPECT_DOUBLE_EQ(model.scale(), 1.2);
    // 1.2 x 0.8333333333333334 = 1.0: inside the dead zone.
    EXPECT_EQ(model.ZoomBy(model.scale() * 0.8333333333333334, std::nullopt, zoomSettings()), Result::Reset);
    // An exact comparison is possible because a reset sets the scale to 1 rather than keeping the
    // product.
    EXPECT_EQ(model.scale(), 1);
    EXPECT_EQ(model.translation(), QPointF(0, 0));
}

TEST(ZoomPanModelTest, AvoidZoomingOut)
{
    ZoomPanModel model = makeModel();
    model.ZoomBy(1.5, std::nullopt, zoomSettings());
    // With zooming out avoided, a target below 1 resets to the fitted view instead of being
    // refused.
    EXPECT_EQ(model.ZoomBy(0.5, std::nullopt, zoomSettings()), Result::Reset);
    EXPECT_EQ(model.scale(), 1);

    // Off: the wheel never goes below 0.09.
    ZoomPanModel free = makeModel();
    const ZoomPanSettings s = zoomSettings(0.3, false);
    // The steps run 1, 0.7, 0.4, 0.1, and the next would be negative, so it is held at 0.09. The
    // remaining steps show that the scale stays there.
    for (int i = 0; i < 10; ++i)
        free.ZoomWithPointerWheelCore(false, QPointF(500, 400), s);
    EXPECT_DOUBLE_EQ(free.scale(), 0.09);
    EXPECT_DOUBLE_EQ(free.zoomValue(), 9);
}

TEST(ZoomPanModelTest, ScaleAroundAPointKeepsThatPointStill)
{
    ZoomPanModel model = makeModel();
    const QPointF pointer(300, 200);
    // The content point under the pointer before: (300, 200).
    model.ZoomBy(2, pointer, zoomSettings());
    const QPointF shown = QPointF(300, 200) * model.scale() + model.translation();
    EXPECT_NEAR(shown.x(), pointer.x(), 1e-9);
    EXPECT_NEAR(shown.y(), pointer.y(), 1e-9);
    // The point stays still when the translation is point - point * scale: 300 - 600 = -300 and
    // 200 - 400 = -200. Both lie within the pan limits, so nothing is corrected afterwards.
    EXPECT_EQ(model.translation(), QPointF(-300, -200));
}

TEST(ZoomPanModelTest, NonFiniteScaleChangesNothing)
{
    ZoomPanModel model = makeModel();
    model.ZoomBy(2, std::nullopt, zoomSettings());
    const QPointF before = model.translation();
    // Infinity or NaN in the scale would spread into the translation and could not be undone by
    // later steps, so nothing may be touched.
    EXPECT_EQ(model.ApplyZoom(std::numeric_limits<double>::infinity(), QPointF()), Result::Unchanged);
    EXPECT_EQ(model.ApplyZoom(std::nan(""), QPointF()), Result::Unchanged);
    EXPECT_EQ(model.scale(), 2);
    EXPECT_EQ(model.zoomValue(), 200);
    EXPECT_EQ(model.translation(), before);
}

TEST(ZoomPanModelTest, PanLimits)
{
    struct Case
    {
        const char* name;
        QSizeF content;
        double scale;
        QPointF requested, expected;
    };
    // On each axis, content larger than the view is limited to between view - content and 0, so no
    // gap opens at an edge. Smaller content is centred whatever was requested: (1000 - 600) / 2 =
    // 200. The axes are decided separately, as the last row shows, with (800 - 200) / 2 = 300
    // vertically.
    const Case cases[] {
        // 2000 x 1600 shown in 1000 x 800: translation stays within [-1000, 0] x [-800, 0].
        { "inside", { 1000, 800 }, 2, { -300, -200 }, { -300, -200 } },
        { "past the top left", { 1000, 800 }, 2, { 50, 70 }, { 0, 0 } },
        { "past the bottom right", { 1000, 800 }, 2, { -1500, -900 }, { -1000, -800 } },
        // 300 x 200 content at 2: 600 x 400, smaller than the view: centred on both axes.
        { "smaller content centred", { 300, 200 }, 2, { -100, 900 }, { 200, 200 } },
        // Wide content: centred vertically, limited horizontally.
        { "mixed", { 1000, 100 }, 2, { 20, -400 }, { 0, 300 } },
    };
    for (const auto& c : cases) {
        ZoomPanModel model;
        model.setViewSize(QSizeF(1000, 800));
        model.setContentSize(c.content);
        // The scale has to be set first, because the limits depend on the scaled size.
        model.ApplyScaleAroundPoint(c.scale, QPointF());
        model.SetConstrainedTranslation(c.requested.x(), c.requested.y());
        EXPECT_EQ(model.translation(), c.expected) << c.name;
    }
}

TEST(ZoomPanModelTest, UnknownContentSizeLeavesTheTranslation)
{
    ZoomPanModel model;
    model.setViewSize(QSizeF(1000, 800));
    model.ApplyScaleAroundPoint(2, QPointF());
    // Without a content size there are no limits to compute, so the request is taken as it is.
    model.SetConstrainedTranslation(500, 500);
    EXPECT_EQ(model.translation(), QPointF(500, 500));
    // The desired size stands in for an unknown laid-out size.
    model.setContentDesiredSize(QSizeF(1000, 800));
    // The same request is now limited: 2000 x 1600 in a 1000 x 800 view allows nothing above 0.
    model.SetConstrainedTranslation(500, 500);
    EXPECT_EQ(model.translation(), QPointF(0, 0));
}

TEST(ZoomPanModelTest, PanningFollowsThePointerOnlyWhenZoomedIn)
{
    ZoomPanModel model = makeModel();
    EXPECT_FALSE(model.startPanning(QPointF(100, 100)));
    ZoomPanModel barely = makeModel();
    // A scale this close to 1 counts as not zoomed, so a rounding remainder does not make a fitted
    // picture draggable.
    barely.ApplyScaleAroundPoint(1.0001, QPointF());
    EXPECT_FALSE(barely.startPanning(QPointF(100, 100)));

    model.ZoomBy(2, QPointF(500, 400), zoomSettings());
    EXPECT_EQ(model.translation(), QPointF(-500, -400));
    ASSERT_TRUE(model.startPanning(QPointF(100, 100)));
    // The pointer moved by (50, -20), which is added to the translation (-500, -400).
    EXPECT_TRUE(model.pan(QPointF(150, 80)));
    EXPECT_EQ(model.translation(), QPointF(-450, -420));
    // Limited: cannot drag the content's edge into the view.
    model.pan(QPointF(900, 900));
    EXPECT_EQ(model.translation(), QPointF(0, 0));
    // Reports whether a pan was in progress, so the second call below answers false, and so does a
    // move after the end.
    EXPECT_TRUE(model.endPanning());
    EXPECT_FALSE(model.pan(QPointF(0, 0)));
    EXPECT_FALSE(model.endPanning());
}

TEST(ZoomPanModelTest, PinchZoomsAroundTheGesturePoint)
{
    // A pinch is a run of wheel-like steps at the gesture's position.
    ZoomPanModel model = makeModel();
    const QPointF centre(800, 600);
    // The scale goes 1, 1.5, 2 around the same point, and the offset depends on the final scale
    // alone: 800 - 800 * 2 = -800.
    model.ZoomWithPointerWheelCore(true, centre, zoomSettings(0.5));
    model.ZoomWithPointerWheelCore(true, centre, zoomSettings(0.5));
    EXPECT_DOUBLE_EQ(model.scale(), 2);
    EXPECT_EQ(model.translation(), QPointF(-800, -600));
    // Zooming back out keeps the same content point under the gesture: 800 - 800 * 1.5 = -400 and
    // 600 - 600 * 1.5 = -300.
    model.ZoomWithPointerWheelCore(false, centre, zoomSettings(0.5));
    EXPECT_DOUBLE_EQ(model.scale(), 1.5);
    EXPECT_EQ(model.translation(), QPointF(-400, -300));
}

TEST(ZoomPanModelTest, SlimResetStartsFromTheFittedView)
{
    ZoomPanModel model = makeModel();
    model.ZoomBy(3, QPointF(900, 700), zoomSettings());
    // A pan is left open on purpose: the reset has to end it too, or the next pointer move would
    // shift the fitted picture.
    ASSERT_TRUE(model.startPanning(QPointF()));
    model.ResetZoomSlim();
    EXPECT_EQ(model.scale(), 1);
    EXPECT_EQ(model.translation(), QPointF(0, 0));
    EXPECT_EQ(model.zoomValue(), 100);
    EXPECT_FALSE(model.isPanning());
}
