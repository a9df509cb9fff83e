// Places a dialog window of a tool window (the save and open dialogs have windows of their own
// there: a tool window keeps its fixed size, and its dialog may be larger than it): centred over
// the tool window, and wholly on the working area of the tool window's screen, wherever the tool
// window itself lies. GUI thread only.
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class DialogPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Gives `dialog` its place for its current size over the window of `owner` (nothing without
    // either).
    Q_INVOKABLE static void placeOver(QWindow* dialog, QQuickItem* owner);
    static void placeOver(QWindow* dialog, QWindow* owner);
    // The keys go back to the tool window once its dialog window has gone.
    Q_INVOKABLE static void activate(QQuickItem* owner);
};

} // namespace mervane::ui
