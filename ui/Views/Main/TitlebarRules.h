// The title bar's decisions: whether the window buttons stay beside the open main menu, and
// whether a press on the bar may move or maximise the window.
#pragma once

namespace mervane::ui {

class TitlebarRules
{
public:
    // The narrowest title that keeps the window buttons visible while the main menu is open.
    static constexpr double ButtonPanelMinTitleWidth = 450;

    // Open menu: the buttons show from a title width of 450 on; closed menu: always.
    static bool isButtonPanelVisible(bool mainMenuOpen, double titleMaxWidth);

    // A press drags (or, doubled, maximises) the window only when the bar is in a window, the
    // rename box is closed and the main menu is closed.
    static bool canDragWindow(bool inWindow, bool renameBoxOpen, bool mainMenuOpen);
};

} // namespace mervane::ui
