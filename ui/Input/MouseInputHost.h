// What the wheel and side-button rules need of the main window and the other subsystems. The running
// program implements it over the view models and the navigation; tests use a fake. GUI thread only.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MouseInputHost
{
public:
    virtual ~MouseInputHost() = default;

    // The main window shows the image view (not the start-up menu nor the crop control).
    virtual bool isImageViewCurrent() const = 0;
    // A modal layer (in-window pop-up, editor) is open.
    virtual bool isModalOpen() const = 0;
    // One step to the next or previous image under the common navigation rules.
    virtual QCoro::Task<void> navigate(bool next) = 0;
    // Calls a command directly (never refused by preview mode); absent commands do nothing.
    virtual QCoro::Task<void> callCommand(QString name) = 0;
};

} // namespace mervane::ui
