/*
 * Gives QML one place to ask for layouts and title-bar rules: each static method passes its
 * arguments to the rule type that decides and keeps no state.
 */
#include "ui/Views/Main/MainViewLayouts.h"

#include "ui/Views/Main/TitlebarRules.h"

namespace mervane::ui {

StartUpMenuLayout MainViewLayouts::startUpMenu(double width, double height)
{
    return StartUpMenuLayout::forSize(width, height);
}

// The sizes are not checked here: a zero or negative width reaches forView as given.
HoverBarLayout MainViewLayouts::hoverBar(double width, double height, bool previewMode, bool bottomGalleryVisible)
{
    return HoverBarLayout::forView(width, height, previewMode, bottomGalleryVisible);
}

bool MainViewLayouts::titleButtonPanelVisible(bool mainMenuOpen, double titleMaxWidth)
{
    return TitlebarRules::isButtonPanelVisible(mainMenuOpen, titleMaxWidth);
}

bool MainViewLayouts::titleBarCanDrag(bool renameBoxOpen, bool mainMenuOpen)
{
    // The title bar is in the window whenever QML asks.
    return TitlebarRules::canDragWindow(true, renameBoxOpen, mainMenuOpen);
}

} // namespace mervane::ui
