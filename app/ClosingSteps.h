// The steps of the closing sequence for this program's main window and view models.
#pragma once

#include "ui/Views/Main/Window/ClosingSequence.h"

namespace mervane::ui {
class MainViewModel;
class MainWindowController;
} // namespace mervane::ui

namespace mervane::app {

class ClosingSteps
{
public:
    static ui::ClosingSequence::Steps forMainWindow(ui::MainViewModel* vm, ui::MainWindowController* controller);
};

} // namespace mervane::app
