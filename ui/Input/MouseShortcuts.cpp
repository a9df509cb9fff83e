/*
 * Keeps one process-wide state that the image view and the host fill in separately and in either
 * order; each event reads it as it stands. A wheel event passes the host's checks, is reduced
 * together with the current settings to a WheelAction, and is then carried out by the scroll
 * viewer, the host or a zoom handler. A missing scroll viewer or handler drops the action, yet the
 * event still counts as handled.
 */
#include "ui/Input/MouseShortcuts.h"

#include "core/Config/Rules/SideButtonMapping.h"
#include "core/Config/Rules/WheelDecision.h"
#include "ui/Input/InputTasks.h"
#include "ui/ViewModels/CurrentSettings.h"

namespace mervane::ui {

namespace {

// Nothing here is owned. The scroll viewer and the host are raw pointers: the host has to withdraw
// itself before it is destroyed, while the scroll viewer is handed out only as long as the guarded
// image view is alive.
struct MouseState
{
    QPointer<QQuickItem> imageView;
    IImageScrollViewer* scrollViewer = nullptr;
    WheelZoomHandler zoomIn;
    WheelZoomHandler zoomOut;
    MouseInputHost* host = nullptr;
};

MouseState& state()
{
    static MouseState instance;
    return instance;
}

core::WheelSettings wheelSettings()
{
    const core::Zoom& zoom = settings::zoom();
    // The values are matched by position, so their order has to follow that of WheelSettings.
    return { zoom.ScrollEnabled, zoom.CtrlZoom, zoom.IsUsingTouchPad, zoom.HorizontalReverseScroll };
}

} // namespace

void MouseShortcuts::InitializeMouseInputHelper(
    QQuickItem* imageView, IImageScrollViewer* scrollViewer, WheelZoomHandler zoomIn, WheelZoomHandler zoomOut)
{
    MouseState& s = state();
    s.imageView = imageView;
    s.scrollViewer = scrollViewer;
    s.zoomIn = std::move(zoomIn);
    s.zoomOut = std::move(zoomOut);
}

QQuickItem* MouseShortcuts::ImageView()
{
    return state().imageView;
}

IImageScrollViewer* MouseShortcuts::ImageScrollViewer()
{
    return state().imageView ? state().scrollViewer : nullptr;
}

void MouseShortcuts::setHost(MouseInputHost* host)
{
    state().host = host;
}

MouseInputHost* MouseShortcuts::host()
{
    return state().host;
}

bool MouseShortcuts::HandlePointerWheelChanged(const WheelEventInfo& event)
{
    MouseInputHost* host = state().host;
    // Returning false leaves the event to the items under the pointer.
    if (!host || !host->isImageViewCurrent() || host->isModalOpen())
        return false;
    const bool down = event.verticalDelta < 0;
    const core::WheelInput input
        = core::WheelInput::from(down, event.modifiers, event.fromTouchPointer, IsVerticalScrollBarVisible());
    switch (core::decideWheelAction(wheelSettings(), input)) {
    // Still ends in true: the wheel is consumed although nothing moves.
    case core::WheelAction::None:
        break;
    // The direction is taken from the wheel, not from which of the two values was returned, so
    // decideWheelAction() has to keep them in agreement; the zoom cases below rely on the same.
    case core::WheelAction::ScrollLineUp:
    case core::WheelAction::ScrollLineDown:
        ScrollVertically(down);
        break;
    case core::WheelAction::NextImage:
        runInputTask(host->navigate(true));
        break;
    case core::WheelAction::PreviousImage:
        runInputTask(host->navigate(false));
        break;
    case core::WheelAction::ZoomIn:
    case core::WheelAction::ZoomOut:
        zoom(down, event);
        break;
    }
    return true;
}

void MouseShortcuts::MainWindow_PointerPressed(Qt::MouseButton button)
{
    MouseInputHost* host = state().host;
    if (!host || (button != Qt::BackButton && button != Qt::ForwardButton))
        return;
    const core::Navigation& navigation = settings::navigation();
    const QString command = core::SideButtonMapping::commandName(
        button == Qt::BackButton ? core::MouseSideButton::Back : core::MouseSideButton::Forward,
        { navigation.IsNavigatingFileHistory, navigation.IsNavigatingBetweenDirectories });
    // An empty name means that the settings give the button no command.
    if (!command.isEmpty())
        runInputTask(host->callCommand(command));
}

bool MouseShortcuts::IsTouchPadOrTouch(const WheelEventInfo& event)
{
    return settings::zoom().IsUsingTouchPad || event.fromTouchPointer;
}

bool MouseShortcuts::IsVerticalScrollBarVisible()
{
    const IImageScrollViewer* viewer = ImageScrollViewer();
    if (!viewer)
        return false;
    // Auto counts as visible even if the bar is not showing at that moment.
    const auto visibility = viewer->VerticalScrollBarVisibility();
    return visibility == IImageScrollViewer::ScrollBarVisibility::Auto
        || visibility == IImageScrollViewer::ScrollBarVisibility::Visible;
}

void MouseShortcuts::ScrollVertically(bool down)
{
    IImageScrollViewer* viewer = ImageScrollViewer();
    if (!viewer)
        return;
    if (down)
        viewer->LineDown();
    else
        viewer->LineUp();
}

void MouseShortcuts::zoom(bool down, const WheelEventInfo& event)
{
    // This is a reference into the shared state, so a handler must not register a new image view
    // while it runs: that would replace the function being executed.
    const WheelZoomHandler& handler = down ? state().zoomOut : state().zoomIn;
    if (handler && state().imageView)
        handler(event);
}

void MouseShortcuts::resetState()
{
    // Assigning a fresh state also drops both zoom handlers and whatever they captured.
    state() = MouseState {};
}

} // namespace mervane::ui
