/*
 * Climbs the QObject parents of a context to its window, with the focused window as the answer
 * when the climb finds none.
 */
#include "ui/FileOperations/DialogHosts.h"

#include <QGuiApplication>

namespace mervane::ui {

QWindow* DialogHosts::windowOf(QObject* context)
{
    for (QObject* object = context; object; object = object->parent()) {
        // An item not yet in a window is passed over, and its parents are tried.
        if (auto* item = qobject_cast<QQuickItem*>(object); item && item->window())
            return item->window();
        if (auto* window = qobject_cast<QWindow*>(object))
            return window;
    }
    return nullptr;
}

QWindow* DialogHosts::windowFor(QObject* context)
{
    if (QWindow* window = windowOf(context))
        return window;
    return QGuiApplication::focusWindow();
}

} // namespace mervane::ui
