// One open tool window as the launcher sees it. QuickToolWindow is the real one (a QML window);
// tests put stand-ins in its place. GUI thread only.
#pragma once

#include <QObject>

namespace mervane::core {
struct IWindowProperties;
}

namespace mervane::ui {

class ToolWindowHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ToolWindowHost() override = default;

    virtual bool isMinimized() const = 0;
    // Brings a minimised window back: normal state, raised and given the keyboard focus.
    virtual void restoreFromMinimized() = 0;
    // Applies the placement record: maximised, at its position, or centred on the screen; then its
    // size when the record holds one inside the window's limits.
    virtual void place(const core::IWindowProperties& record) = 0;
    // Centres a window that keeps no record on the main window.
    virtual void centreOnOwner() = 0;
    // Shows the window above the main window and activates it.
    virtual void show() = 0;
    // Closes the window as its close button does.
    virtual void close() = 0;

Q_SIGNALS:
    // The window is closing (its close button, Escape or the window manager); it is hidden now and
    // goes away once the launcher has forgotten it.
    void closing();
};

} // namespace mervane::ui
