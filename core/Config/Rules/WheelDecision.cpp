/*
 * Reduces a wheel event to a few flags, then picks one action from those flags and the settings.
 * The branches share small lambdas for navigating and zooming, so the touch rules stay in one
 * place.
 */
#include "core/Config/Rules/WheelDecision.h"

namespace mervane::core {

WheelInput WheelInput::from(
    bool wheelDown, Qt::KeyboardModifiers modifiers, bool fromTouchPointer, bool verticalScrollBarShown)
{
    // The keypad flag tells where a key sits, not which modifier is held.
    modifiers &= ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    // Whole-set equality, not a bit test: Ctrl+Shift sets neither flag and is then handled like a
    // wheel turn without modifiers.
    return { wheelDown, modifiers == Qt::ControlModifier, modifiers == Qt::ShiftModifier, fromTouchPointer,
        verticalScrollBarShown };
}

WheelAction decideWheelAction(const WheelSettings& settings, const WheelInput& input)
{
    const bool touch = settings.IsUsingTouchPad || input.FromTouchPointer;
    const auto navigate = [&] {
        if (settings.IsUsingTouchPad)
            return WheelAction::None;
        // True for down with the reverse setting on and for up with it off.
        const bool next = input.WheelDown == settings.HorizontalReverseScroll;
        return next ? WheelAction::NextImage : WheelAction::PreviousImage;
    };
    // navigate alone stops only for the touch pad setting; this also stops for a touch pointer.
    const auto navigateUnlessTouch = [&] { return touch ? WheelAction::None : navigate(); };
    const auto zoom = [&] { return input.WheelDown ? WheelAction::ZoomOut : WheelAction::ZoomIn; };

    if (settings.ScrollEnabled && !input.ShiftOnly) {
        if (!input.CtrlOnly || settings.CtrlZoom) {
            if (input.VerticalScrollBarShown)
                return input.WheelDown ? WheelAction::ScrollLineDown : WheelAction::ScrollLineUp;
            return navigate();
        }
        return navigateUnlessTouch();
    }
    if (!settings.CtrlZoom)
        return input.CtrlOnly ? navigateUnlessTouch() : zoom();
    if (!input.CtrlOnly)
        return navigateUnlessTouch();
    return touch ? WheelAction::None : zoom();
}

} // namespace mervane::core
