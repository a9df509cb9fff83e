/*
 * Turns mouse presses and pointer moves into a steady stream of scrollBy signals. Presses arrive
 * either through the child event filter or directly, and both ways end in handlePress, which
 * starts or stops the timer. Moves only store the latest pointer position; each timer tick then
 * computes a step from the stored origin and position, so scrolling goes on while the pointer
 * rests. The sign follows from the running state and from CanScroll, and is worked out again
 * whenever either may have changed.
 */
#include "ui/ImageViewing/AutoScrollController.h"

#include <QQuickWindow>

namespace mervane::ui {

namespace {

// Shared by every viewer, as one pointer can auto-scroll one viewer at a time.
QPointF s_origin;
QPointF s_position;

} // namespace

AutoScrollController::AutoScrollController(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    // Needed for childMouseEventFilter to be called, which is how presses are seen before the
    // children get them.
    setFiltersChildMouseEvents(true);
    m_timer.setInterval(AutoScrollModel::StepMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AutoScrollController::PerformAutoScroll);
    connect(this, &QQuickItem::activeFocusChanged, this, [this] {
        if (!hasActiveFocus())
            StopAutoScroll();
    });
    // Every scroll or size change decides the sign again.
    connect(this, &AutoScrollController::scrollGeometryChanged, this, &AutoScrollController::updateSign);
}

AutoScrollController::~AutoScrollController() = default;

QPointF AutoScrollController::AutoScrollOrigin()
{
    return s_origin;
}

QPointF AutoScrollController::AutoScrollPos()
{
    return s_position;
}

void AutoScrollController::setExtent(QSizeF extent)
{
    if (extent == m_extent)
        return;
    m_extent = extent;
    // Sent after the new value is stored, because updateSign runs from this signal and reads it
    // through CanScroll.
    Q_EMIT scrollGeometryChanged();
}

void AutoScrollController::setViewport(QSizeF viewport)
{
    if (viewport == m_viewport)
        return;
    m_viewport = viewport;
    Q_EMIT scrollGeometryChanged();
}

void AutoScrollController::setVerticalScrollBarVisibility(int visibility)
{
    const auto value = AutoScrollModel::ScrollBarVisibility(visibility);
    if (value == m_vertical)
        return;
    m_vertical = value;
    Q_EMIT scrollBarVisibilityChanged();
    // The visibilities are an input of CanScroll as well, and updateSign listens to this signal
    // only, not to the one above.
    Q_EMIT scrollGeometryChanged();
}

void AutoScrollController::setHorizontalScrollBarVisibility(int visibility)
{
    const auto value = AutoScrollModel::ScrollBarVisibility(visibility);
    if (value == m_horizontal)
        return;
    m_horizontal = value;
    Q_EMIT scrollBarVisibilityChanged();
    Q_EMIT scrollGeometryChanged();
}

AutoScrollModel::Capability AutoScrollController::CanScroll() const
{
    return AutoScrollModel::CanScroll(m_extent, m_viewport, m_vertical, m_horizontal);
}

void AutoScrollController::setAutoScrolling(bool on)
{
    // Lets StopAutoScroll be called freely, on every ordinary press or loss of focus, without
    // signals when nothing is running.
    if (on == m_autoScrolling)
        return;
    // The flag changes before the timer and the signals, so that handlers and updateSign see the
    // new state.
    m_autoScrolling = on;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
    Q_EMIT autoScrollingChanged();
    updateSign();
}

// Derives the sign from scratch and signals only on a difference. If CanScroll turns to None while
// auto-scroll runs, the sign disappears, but the running state is not touched here.
void AutoScrollController::updateSign()
{
    bool visible = false;
    double rotation = 0;
    switch (CanScroll()) {
    case AutoScrollModel::Capability::Vertical:
        visible = m_autoScrolling;
        break;
    case AutoScrollModel::Capability::Horizontal:
        visible = m_autoScrolling;
        rotation = 90;
        break;
    case AutoScrollModel::Capability::None:
        break;
    }
    if (visible == m_signVisible && rotation == m_signRotation)
        return;
    m_signVisible = visible;
    m_signRotation = rotation;
    Q_EMIT signChanged();
}

void AutoScrollController::StartAutoScroll(QPointF position)
{
    // Tested before CanScroll, so a second middle press ends the scrolling even if the content can
    // no longer scroll.
    if (m_autoScrolling) {
        StopAutoScroll();
        return;
    }
    if (CanScroll() == AutoScrollModel::Capability::None)
        return;
    // Both points are set before the start, so that whoever reacts to the signals reads the new
    // origin. Position equal to origin means that the distance is zero until the pointer moves.
    s_origin = position;
    s_position = position;
    setAutoScrolling(true);
    // The origin has no signal of its own; its property is notified through this one.
    Q_EMIT signChanged();
}

void AutoScrollController::StopAutoScroll()
{
    setAutoScrolling(false);
}

void AutoScrollController::PerformAutoScroll()
{
    const QPointF delta = AutoScrollModel::step(s_origin, s_position);
    // A zero step sends nothing, so the viewer is not asked to move while the pointer stays near
    // the origin.
    if (!delta.isNull())
        Q_EMIT scrollBy(delta.x(), delta.y());
}

void AutoScrollController::lineUp()
{
    Q_EMIT scrollBy(0, -AutoScrollModel::LineHeight);
}

void AutoScrollController::lineDown()
{
    Q_EMIT scrollBy(0, AutoScrollModel::LineHeight);
}

// The result tells the caller whether to keep the press from the content: true for the middle
// button, whether or not auto-scroll could start, and false for the others.
bool AutoScrollController::handlePress(QPointF position, Qt::MouseButton button)
{
    if (button == Qt::MiddleButton) {
        StartAutoScroll(position);
        return true;
    }
    // Any other button ends auto-scroll and still acts on the content.
    StopAutoScroll();
    return false;
}

void AutoScrollController::pointerMoved(QPointF position)
{
    // Moves outside a run are ignored, so the shared position keeps its last value until the next
    // start.
    if (m_autoScrolling)
        s_position = position;
}

QPointF AutoScrollController::positionOf(const QSinglePointEvent* event) const
{
    // From the scene position, once: an event's own position is in the coordinates of whichever item
    // Qt Quick last localised it for (the child it goes to, or none for some hover and repeated
    // moves), which mapped again from the child throws the pointer far off.
    return mapFromScene(event->scenePosition());
}

bool AutoScrollController::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Returning true stops the delivery to the child.
        return handlePress(positionOf(mouse), mouse->button());
    }
    // Moves are only observed: the false below lets the child handle them as usual.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        pointerMoved(positionOf(static_cast<QSinglePointEvent*>(event)));
    return false;
}

void AutoScrollController::mousePressEvent(QMouseEvent* event)
{
    if (handlePress(positionOf(event), event->button()))
        event->accept();
    else
        event->ignore();
}

void AutoScrollController::mouseMoveEvent(QMouseEvent* event)
{
    pointerMoved(positionOf(event));
    // Left unaccepted, so the move is not claimed by this item after its position is noted.
    event->ignore();
}

void AutoScrollController::hoverMoveEvent(QHoverEvent* event)
{
    pointerMoved(positionOf(event));
    event->ignore();
}

void AutoScrollController::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The old window must be let go first, or its activation changes would still stop auto-scroll
    // after the item moved to another window. On the first call there is no connection yet and
    // this does nothing.
    disconnect(m_windowActive);
    m_window = value.window;
    if (value.window) {
        // Switching to another window stops auto-scroll.
        m_windowActive = connect(value.window, &QWindow::activeChanged, this, [this] {
            if (m_window && !m_window->isActive())
                StopAutoScroll();
        });
    } else {
        // Out of any window there is nothing to scroll, and the timer would otherwise keep
        // ticking.
        StopAutoScroll();
    }
}

} // namespace mervane::ui
