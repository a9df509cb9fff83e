/*
 * Answers from the arguments alone, so a caller must ask again when one changes.
 */
#include "ui/Views/Main/TitlebarRules.h"

namespace mervane::ui {

bool TitlebarRules::isButtonPanelVisible(bool mainMenuOpen, double titleMaxWidth)
{
    // The width counts only while the menu is open: 449 hides the buttons, 450 keeps them.
    return !mainMenuOpen || titleMaxWidth >= ButtonPanelMinTitleWidth;
}

bool TitlebarRules::canDragWindow(bool inWindow, bool renameBoxOpen, bool mainMenuOpen)
{
    return inWindow && !renameBoxOpen && !mainMenuOpen;
}

} // namespace mervane::ui
