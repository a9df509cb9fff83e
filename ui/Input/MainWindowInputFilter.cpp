#include "ui/Input/MainWindowInputFilter.h"

#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Keybindings/QtKeyMapping.h"
#include "ui/Input/InputTasks.h"
#include "ui/Input/WheelEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

namespace mervane::ui {

namespace {

core::Key keyOf(const QKeyEvent& event)
{
    return core::QtKeyMapping::toKey(event.key(), event.modifiers(), event.nativeVirtualKey());
}

MainWindowInputFilter::KeyPress& lastPress()
{
    static MainWindowInputFilter::KeyPress press;
    return press;
}

// The deepest visible item at a point of the scene, or null.
QQuickItem* itemAt(QQuickItem* root, QPointF scenePosition)
{
    QQuickItem* found = nullptr;
    QQuickItem* item = root;
    while (item) {
        found = item;
        const QPointF local = item->mapFromScene(scenePosition);
        item = item->childAt(local.x(), local.y());
    }
    return found;
}

} // namespace

MainWindowInputFilter* MainWindowInputFilter::install(QQuickWindow* window)
{
    auto* filter = new MainWindowInputFilter(window);
    window->installEventFilter(filter);
    QObject::connect(window, &QWindow::activeChanged, filter, [window] {
        if (!window->isActive())
            core::MainKeyboardShortcuts::WindowDeactivated();
    });
    return filter;
}

MainWindowInputFilter::MainWindowInputFilter(QQuickWindow* window)
    : QObject(window)
    , m_window(window)
{ }

bool MainWindowInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The event's kind first: a window also sends events while it is being destroyed, when it is no
    // longer a QQuickWindow, and comparing it with the guarded pointer would cast it to one.
    if (!event->isInputEvent() || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        // An open menu (or any other Qt Quick pop-up) has the keys to itself: Escape closes it, not
        // the window.
        if (hasOpenQuickPopup())
            return false;
        lastPress() = { key.key(), key.modifiers() };
        runInputTask(core::MainKeyboardShortcuts::MainWindow_KeysDownAsync(keyOf(key)));
        return false;
    }
    case QEvent::KeyRelease: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        if (!key.isAutoRepeat())
            core::MainKeyboardShortcuts::MainWindow_KeysUp(keyOf(key));
        return false;
    }
    case QEvent::Wheel: {
        const auto& wheel = static_cast<QWheelEvent&>(*event);
        return overImageView(wheel) && MouseShortcuts::HandlePointerWheelChanged(wheelEventInfo(wheel));
    }
    case QEvent::MouseButtonPress:
        MouseShortcuts::MainWindow_PointerPressed(static_cast<QMouseEvent&>(*event).button());
        return false;
    default:
        return false;
    }
}

MainWindowInputFilter::KeyPress MainWindowInputFilter::lastKeyPress()
{
    return lastPress();
}

bool MainWindowInputFilter::hasOpenQuickPopup() const
{
    if (!m_window)
        return false;
    // Qt Quick shows every open pop-up of a window in its overlay, a child of the content item that
    // is visible only while it holds one. A tooltip, shown wherever the pointer rests on a control,
    // never takes the keys; nor does a pop-up fading out after it closed (its exit transition can
    // last seconds while a heavy view is being built, and the keys pressed meanwhile would be lost).
    const auto takesKeys = [](const QQuickItem* popUpItem) {
        const QObject* popUp = popUpItem->parent();
        if (!popUpItem->isVisible() || (popUp && popUp->inherits("QQuickToolTip")))
            return false;
        return !popUp || !popUp->inherits("QQuickPopup") || popUp->property("opened").toBool();
    };
    const QList<QQuickItem*> children = m_window->contentItem()->childItems();
    return std::any_of(children.cbegin(), children.cend(), [&takesKeys](const QQuickItem* child) {
        if (!child->isVisible() || !child->inherits("QQuickOverlay"))
            return false;
        const QList<QQuickItem*> shown = child->childItems();
        return std::any_of(shown.cbegin(), shown.cend(), takesKeys);
    });
}

bool MainWindowInputFilter::overImageView(const QWheelEvent& event) const
{
    QQuickItem* imageView = MouseShortcuts::ImageView();
    if (!imageView || !m_window || imageView->window() != m_window)
        return false;
    for (QQuickItem* item = itemAt(m_window->contentItem(), event.scenePosition()); item; item = item->parentItem()) {
        if (item == imageView)
            return true;
    }
    return false;
}

} // namespace mervane::ui
