// The key-bindings window as the launcher knows it ("Keybindings"): its placement record
// (KeybindingWindowConfig.json, read on the first opening of the run and never written), the editor's
// model in MainViewModel.Keybindings (made on the first opening, kept for the run) with its reset
// command, and the rows, built once per run on the thread pool while the window is being built.
//
// Reset: the window closes, the built-in bindings replace the table and are written to
// keybindings.json, the rows are built again and the window opens anew.
#pragma once

#include "ui/ToolWindows/ToolWindowKind.h"

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class KeybindingsViewModel;

class KeybindingsWindowKind
{
public:
    static ToolWindowKind make();
    // Builds the rows on the thread pool unless they were built in this run; the model gets them on
    // the GUI thread.
    static QCoro::Task<void> fillRows(KeybindingsViewModel* editor);
    static QCoro::Task<void> resetKeybindings(MainViewModel* vm);
};

} // namespace mervane::ui
