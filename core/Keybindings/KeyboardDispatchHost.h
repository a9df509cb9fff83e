// What the keyboard dispatch needs of the window and of the other subsystems.
//
// The window-level key filter implements it with the real window, view models and services; tests use
// a fake. Everything is called on the GUI thread.
#pragma once

#include "core/Keybindings/CommandObject.h"
#include "core/Keybindings/Key.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::core {

class KeyboardDispatchHost
{
public:
    virtual ~KeyboardDispatchHost() = default;

    // Crop mode: the crop control is the current view and takes every key.
    virtual bool isCropMode() const = 0;
    virtual QCoro::Task<void> cropKeyDown(Key key) = 0;

    // The modal-open flag, and the in-window pop-up that keys go to while it is set.
    virtual bool isModalOpen() const = 0;
    virtual bool hasOpenPopUp() const = 0;
    // Starts closing the open pop-up with its animation (not waited for).
    virtual void closeOpenPopUp() = 0;
    // Tells the open pop-up of a key other than Escape.
    virtual void sendKeyToOpenPopUp(Key key) = 0;

    // True while the title is being edited: its keys are its own.
    virtual bool isTitleBeingEdited() const = 0;
    // The application's open windows; closeNewestWindow closes the most recently opened one.
    virtual int openWindowCount() const = 0;
    virtual void closeNewestWindow() = 0;

    virtual bool isSlideshowRunning() const = 0;
    virtual void stopSlideshow() = 0;

    // Starts the Close command without waiting for it.
    virtual void startClose() = 0;

    // False for a command that preview mode refuses while it is on.
    virtual bool isCommandAllowed(const QString& name) const = 0;
    // Runs a bound command and completes when it has; a command whose body is absent does nothing.
    virtual QCoro::Task<void> runCommand(CommandPtr command) = 0;
};

} // namespace mervane::core
