// What the mouse wheel does over the image, from the Zoom settings (ScrollEnabled, CtrlZoom,
// IsUsingTouchPad, HorizontalReverseScroll) and the wheel event.
//
// Build the input with WheelInput::from(...) so that Ctrl and Shift mean exactly that modifier and no
// other, as the rule requires.
#pragma once

#include <Qt>

namespace mervane::core {

enum class WheelAction { None, ScrollLineUp, ScrollLineDown, NextImage, PreviousImage, ZoomIn, ZoomOut };

struct WheelSettings
{
    bool ScrollEnabled = false;
    bool CtrlZoom = true;
    bool IsUsingTouchPad = false;
    bool HorizontalReverseScroll = true;
};

struct WheelInput
{
    bool WheelDown = false;
    bool CtrlOnly = false; // Ctrl and no other modifier
    bool ShiftOnly = false; // Shift and no other modifier
    bool FromTouchPointer = false;
    bool VerticalScrollBarShown = false;

    static WheelInput from(
        bool wheelDown, Qt::KeyboardModifiers modifiers, bool fromTouchPointer, bool verticalScrollBarShown);
};

// 1. ScrollEnabled and not Shift: without Ctrl, or with Ctrl while CtrlZoom, scroll one line when the
//    vertical scroll bar shows, else navigate; with Ctrl while !CtrlZoom, navigate unless touch.
// 2. Otherwise, !CtrlZoom: with Ctrl navigate unless touch; without Ctrl zoom (down out, up in).
// 3. Otherwise, CtrlZoom: without Ctrl navigate unless touch; with Ctrl zoom (down out, up in) unless
//    touch.
// Navigate: wheel down shows the next image when HorizontalReverseScroll (the previous when not), wheel
// up the opposite, and nothing at all with IsUsingTouchPad. Touch: IsUsingTouchPad or a touch pointer.
WheelAction decideWheelAction(const WheelSettings& settings, const WheelInput& input);

} // namespace mervane::core
