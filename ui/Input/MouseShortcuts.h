// The mouse wheel over the image and the two side buttons of the mouse.
//
// Wheel: only while the image view is the current view and no modal layer is open (otherwise the event
// stays unhandled). Then the event counts as handled and the wheel decision (settings ScrollEnabled,
// CtrlZoom, IsUsingTouchPad, HorizontalReverseScroll; exactly Ctrl, exactly Shift; touch pointer; the
// vertical bar) picks a line scroll, a step to the next or previous image, a zoom about the pointer, or
// nothing. A vertical delta of 0 counts as an upward turn.
//
// Side buttons: the back button opens the previous recent-files entry (IsNavigatingFileHistory) or the
// previous folder (IsNavigatingBetweenDirectories), the forward button the next one; nothing with both
// settings off. Only the button that was pressed counts, so a press of another button while a side
// button is held does not run the side button's command again.
//
// The image view registers itself, its scroll viewer and its zoom action when it sets up its mouse
// input. GUI thread only.
#pragma once

#include "ui/Input/IImageScrollViewer.h"
#include "ui/Input/MouseInputHost.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <Qt>

#include <functional>

namespace mervane::ui {

struct WheelEventInfo
{
    double verticalDelta = 0;
    Qt::KeyboardModifiers modifiers;
    bool fromTouchPointer = false;
    QPointF scenePosition; // where the pointer is, in the window's scene
};

// Zooms one step about the pointer: in for a positive vertical delta, out otherwise.
using WheelZoomHandler = std::function<void(const WheelEventInfo&)>;

class MouseShortcuts
{
public:
    // Set by the image view; the item is the area over which the wheel reaches these rules first.
    static void InitializeMouseInputHelper(
        QQuickItem* imageView, IImageScrollViewer* scrollViewer, WheelZoomHandler zoomIn, WheelZoomHandler zoomOut);
    static QQuickItem* ImageView();
    static IImageScrollViewer* ImageScrollViewer();

    static void setHost(MouseInputHost* host);
    static MouseInputHost* host();

    // The wheel rules; true when the event is handled. The chosen action starts at once; a navigation
    // goes on after the call returns.
    static bool HandlePointerWheelChanged(const WheelEventInfo& event);
    // The side-button rules for the button that was pressed (other buttons do nothing).
    static void MainWindow_PointerPressed(Qt::MouseButton button);

    static bool IsTouchPadOrTouch(const WheelEventInfo& event);
    static bool IsVerticalScrollBarVisible();
    static void ScrollVertically(bool down);

    // Forgets the image view and the host (tests).
    static void resetState();

private:
    static void zoom(bool down, const WheelEventInfo& event);
};

} // namespace mervane::ui
