#include "ui/Views/Main/MainViewLayouts.h"

#include "ui/Views/Main/HoverBarLayout.h"
#include "ui/Views/Main/StartUpMenuLayout.h"
#include "ui/Views/Main/TitlebarRules.h"

namespace mervane::ui {

QVariantMap MainViewLayouts::startUpMenu(double width, double height)
{
    const StartUpMenuLayout l = StartUpMenuLayout::forSize(width, height);
    return { { "compact", l.compact }, { "logoSize", l.logoSize }, { "titleFontSize", l.titleFontSize },
        { "taglineVisible", l.taglineVisible }, { "cardPaddingX", l.cardPaddingX }, { "cardPaddingY", l.cardPaddingY },
        { "buttonsVertical", l.buttonsVertical }, { "buttonSpacing", l.buttonSpacing } };
}

QVariantMap MainViewLayouts::hoverBar(double width, double height, bool previewMode, bool bottomGalleryVisible)
{
    const HoverBarLayout l = HoverBarLayout::forView(width, height, previewMode, bottomGalleryVisible);
    return { { "fits", l.fits }, { "navigationButtonWidth", l.navigationButtonWidth },
        { "editModeButtonWidth", l.editModeButtonWidth }, { "fileMenuButton", l.fileMenuButton },
        { "zoomButtons", l.zoomButtons }, { "rotateLeftButton", l.rotateLeftButton },
        { "rotateRightButton", l.rotateRightButton }, { "flipButton", l.flipButton },
        { "imageMenuButton", l.imageMenuButton }, { "settingsMenuButton", l.settingsMenuButton },
        { "editModeButton", l.editModeButton }, { "imageCountPanel", l.imageCountPanel },
        { "height", l.height.value_or(-1) } };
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
