/*
 * Checks two decisions behind the mouse wheel: which action a wheel turn means, and what scale a
 * zoom step leads to. WheelInput::from reduces the keyboard modifiers to two exact flags, and
 * decideWheelAction combines these with the settings to pick scrolling, navigation, zooming or
 * nothing. zoomStep then works out a new scale or asks for a reset, and zoomPercentageText turns a
 * scale into text. All of them are tested as plain functions of their arguments, with no window or
 * event involved.
 */
#include "core/Config/Rules/WheelDecision.h"
#include "core/Config/Rules/ZoomStep.h"

#include <gtest/gtest.h>

using namespace mervane::core;

TEST(ZoomStepTest, ZoomStep)
{
    struct Case
    {
        double scale;
        ZoomDirection direction;
        double speed;
        bool avoidZoomingOut;
        ZoomStepResult expected;
    };
    // In adds the signed speed, while Out subtracts its magnitude, which is why a negative speed
    // shrinks the picture in both directions. The result has a floor: 0.2 - 0.3 would be negative
    // and becomes 0.09. With avoidZoomingOut, a result below 1.0 turns into a reset to exactly
    // 1.0, even when zooming in: 0.5 + 0.3 = 0.8 is still too small.
    const Case cases[] {
        { 1.0, ZoomDirection::In, 0.3, true, { false, 1.3 } },
        { 1.6, ZoomDirection::Out, 0.3, true, { false, 1.6 - 0.3 } },
        { 0.2, ZoomDirection::Out, 0.3, false, { false, 0.09 } }, { 0.2, ZoomDirection::Out, 0.3, true, { true, 1.0 } },
        { 1.0, ZoomDirection::Out, 0.3, false, { false, 0.7 } }, { 1.0, ZoomDirection::Out, 0.3, true, { true, 1.0 } },
        { 2.0, ZoomDirection::In, -0.3, false, { false, 1.7 } }, // negative speed zooms out both ways
        { 2.0, ZoomDirection::Out, -0.3, false, { false, 1.7 } },
        { 0.5, ZoomDirection::In, 0.3, true, { true, 1.0 } }, // still below 1.0 after the step
    };
    for (const auto& c : cases) {
        const ZoomStepResult got = zoomStep(c.scale, c.direction, c.speed, c.avoidZoomingOut);
        EXPECT_EQ(got.ResetZoom, c.expected.ResetZoom) << c.scale << " " << c.speed;
        // The scales come from binary fractions such as 1.0 + 0.3, so they are compared within a
        // few units of the last place and not bit for bit.
        EXPECT_DOUBLE_EQ(got.Scale, c.expected.Scale) << c.scale << " " << c.speed;
    }
}

TEST(ZoomStepTest, PercentageText)
{
    // The percentage is cut, not rounded: 2.349 gives 234.9 and shows as 234%.
    const std::pair<double, const char*> cases[] { { 1.0, "100%" }, { 1.5, "150%" }, { 0.09, "9%" }, { 2.349, "234%" },
        { 12.0, "1200%" } };
    for (const auto& [scale, text] : cases)
        EXPECT_EQ(zoomPercentageText(scale), QString::fromLatin1(text)) << scale;
}

TEST(WheelDecisionTest, ModifiersMustBeExact)
{
    // A flag is set only when its key is the sole modifier. Ctrl with Alt, or Shift with Ctrl,
    // therefore sets neither the zoom flag nor the Shift flag that it might seem to match.
    EXPECT_TRUE(WheelInput::from(true, Qt::ControlModifier, false, false).CtrlOnly);
    EXPECT_FALSE(WheelInput::from(true, Qt::ControlModifier | Qt::AltModifier, false, false).CtrlOnly);
    EXPECT_TRUE(WheelInput::from(true, Qt::ShiftModifier, false, false).ShiftOnly);
    EXPECT_FALSE(WheelInput::from(true, Qt::ShiftModifier | Qt::ControlModifier, false, false).ShiftOnly);
    EXPECT_FALSE(WheelInput::from(true, Qt::NoModifier, false, false).CtrlOnly);
}

TEST(WheelDecisionTest, DecisionTable)
{
    using A = WheelAction;
    // Settings: ScrollEnabled, CtrlZoom, IsUsingTouchPad, HorizontalReverseScroll.
    // Input: WheelDown, CtrlOnly, ShiftOnly, FromTouchPointer, VerticalScrollBarShown.
    struct Case
    {
        const char* name;
        WheelSettings settings;
        WheelInput input;
        WheelAction expected;
    };
    // The groups run from rule 3 to rule 1, but the rules apply the other way round: scrolling is
    // considered first, and Shift is what lets a turn fall through to the CtrlZoom rules. Within
    // rule 1, a shown scroll bar means scrolling unless Ctrl is held with CtrlZoom off, which
    // navigates instead. Without a bar, a touch pointer still navigates, although the same input
    // does nothing under rule 3. With HorizontalReverseScroll on, wheel down means the next image;
    // turning it off swaps next and previous but leaves zooming alone.
    const Case cases[] {
        // Rule 3: CtrlZoom (the default).
        { "plain wheel down navigates forward", { false, true, false, true }, { true, false, false, false, false },
            A::NextImage },
        { "plain wheel up navigates back", { false, true, false, true }, { false, false, false, false, false },
            A::PreviousImage },
        { "reverse scroll off flips navigation", { false, true, false, false }, { true, false, false, false, false },
            A::PreviousImage },
        { "ctrl wheel down zooms out", { false, true, false, true }, { true, true, false, false, false }, A::ZoomOut },
        { "ctrl wheel up zooms in", { false, true, false, true }, { false, true, false, false, false }, A::ZoomIn },
        { "touch pointer: no zoom", { false, true, false, true }, { false, true, false, true, false }, A::None },
        { "touch pointer: no navigation", { false, true, false, true }, { true, false, false, true, false }, A::None },
        { "touchpad: plain wheel nothing", { false, true, true, true }, { true, false, false, false, false }, A::None },
        { "touchpad: ctrl wheel nothing", { false, true, true, true }, { true, true, false, false, false }, A::None },
        { "shift wheel navigates like plain", { false, true, false, true }, { true, false, true, false, false },
            A::NextImage },
        // Rule 2: CtrlZoom off.
        { "ctrl zoom off: plain wheel down zooms out", { false, false, false, true },
            { true, false, false, false, false }, A::ZoomOut },
        { "ctrl zoom off: plain wheel zooms even on touchpad", { false, false, true, true },
            { false, false, false, false, false }, A::ZoomIn },
        { "ctrl zoom off: ctrl wheel navigates", { false, false, false, true }, { true, true, false, false, false },
            A::NextImage },
        { "ctrl zoom off: ctrl wheel by touch nothing", { false, false, false, true },
            { true, true, false, true, false }, A::None },
        // Rule 1: ScrollEnabled and not Shift.
        { "scroll: bar shown scrolls down", { true, true, false, true }, { true, false, false, false, true },
            A::ScrollLineDown },
        { "scroll: bar shown scrolls up", { true, true, false, true }, { false, false, false, false, true },
            A::ScrollLineUp },
        { "scroll: ctrl with ctrl zoom still scrolls", { true, true, false, true }, { true, true, false, false, true },
            A::ScrollLineDown },
        { "scroll: no bar navigates", { true, true, false, true }, { true, false, false, false, false }, A::NextImage },
        { "scroll: no bar, touch pointer still navigates", { true, true, false, true },
            { true, false, false, true, false }, A::NextImage },
        { "scroll: no bar, touchpad nothing", { true, true, true, true }, { true, false, false, false, false },
            A::None },
        { "scroll: ctrl without ctrl zoom navigates", { true, false, false, true }, { false, true, false, false, true },
            A::PreviousImage },
        { "scroll: ctrl without ctrl zoom, touch nothing", { true, false, false, true },
            { false, true, false, true, true }, A::None },
        { "scroll with shift falls to rule 3", { true, true, false, true }, { true, false, true, false, true },
            A::NextImage },
        { "scroll with shift falls to rule 2", { true, false, false, true }, { true, false, true, false, true },
            A::ZoomOut },
    };
    // The name is the only thing that tells the rows apart in a failure message, so a new row
    // needs a distinct one.
    for (const auto& c : cases)
        EXPECT_EQ(decideWheelAction(c.settings, c.input), c.expected) << c.name;
}
