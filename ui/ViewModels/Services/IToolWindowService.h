// The tool-window launcher as the view models reach it: which kinds of tool window the program has,
// and opening one (or bringing it back when it is open). The launcher in ui/ToolWindows implements
// it; the application hands it over (WindowViewModel::setLauncher). GUI thread only.
#pragma once

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class IToolWindowService
{
public:
    virtual ~IToolWindowService() = default;

    // Whether the program has the tool window `kind` ("Settings", "Keybindings"...).
    virtual bool hasKind(const QString& kind) const = 0;
    // Opens the window of `kind`, or brings it back when it is open; completes when it is shown. A
    // kind the program does not have does nothing.
    virtual QCoro::Task<void> ShowWindow(QString kind) = 0;
};

} // namespace mervane::ui
