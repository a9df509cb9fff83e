/*
 * Chooses the hover bar's buttons and sizes from the size of the view. forView picks one of two
 * width ladders, one for preview mode and one for the normal view; each starts from the struct's
 * defaults and overrides what its width step needs. The functions keep no state, so the same input
 * gives the same layout.
 */
#include "ui/Views/Main/HoverBarLayout.h"

namespace mervane::ui {

namespace {

// A view more than this high gives the bar a fixed height.
constexpr double TallViewHeight = 450;

HoverBarLayout previewLayout(double width, double height)
{
    HoverBarLayout l;
    // At 500 wide neither flag holds: navigation buttons are 62 wide, the file menu and zoom
    // buttons show, and the rotate buttons do not.
    const bool narrow = width < 475;
    const bool wide = width >= 650;
    l.navigationButtonWidth = narrow ? 52 : (wide ? 70 : 62);
    l.editModeButtonWidth = narrow ? 96 : 110;
    l.fileMenuButton = !narrow;
    l.zoomButtons = !narrow;
    l.rotateLeftButton = wide;
    l.rotateRightButton = wide;
    l.flipButton = false;
    l.imageMenuButton = false;
    l.settingsMenuButton = false;
    l.editModeButton = true;
    l.imageCountPanel = true;
    if (height > TallViewHeight)
        l.height = 160;
    return l;
}

HoverBarLayout normalLayout(double width, double height, bool bottomGalleryVisible)
{
    HoverBarLayout l;
    // Below 410 only fits matters; the other fields keep their defaults.
    if (width < 410) {
        l.fits = false;
        return l;
    }
    bool showRotateLeft = false;
    bool showMore = false;
    // The upper bounds 475 and 550 belong to the lower step, but 800 starts the widest one. At 600
    // the buttons are 72 wide and zoom, flip and rotate right appear; rotate left waits for 800.
    if (width <= 475) {
        l.navigationButtonWidth = 70;
    } else if (width <= 550) {
        l.navigationButtonWidth = 75;
    } else if (width < 800) {
        l.navigationButtonWidth = 72;
        showMore = true;
    } else {
        l.navigationButtonWidth = 75;
        showRotateLeft = showMore = true;
    }
    l.fileMenuButton = l.imageMenuButton = l.settingsMenuButton = l.imageCountPanel = true;
    l.editModeButton = false;
    l.rotateLeftButton = showRotateLeft;
    l.zoomButtons = l.flipButton = l.rotateRightButton = showMore;
    if (height > TallViewHeight)
        l.height = bottomGalleryVisible ? 50 : 160;
    return l;
}

} // namespace

HoverBarLayout HoverBarLayout::forView(double width, double height, bool previewMode, bool bottomGalleryVisible)
{
    return previewMode ? previewLayout(width, height) : normalLayout(width, height, bottomGalleryVisible);
}

} // namespace mervane::ui
