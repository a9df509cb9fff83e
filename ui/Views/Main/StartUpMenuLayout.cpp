/*
 * Starts from the regular defaults and overwrites them only when the view is small.
 */
#include "ui/Views/Main/StartUpMenuLayout.h"

namespace mervane::ui {

StartUpMenuLayout StartUpMenuLayout::forSize(double width, double height)
{
    StartUpMenuLayout l;
    // One short side is enough: 1000 by 500 is compact, 720 by 520 is regular.
    l.compact = width < 720 || height < 520;
    if (l.compact) {
        l.logoSize = 84;
        l.titleFontSize = 26;
        l.taglineVisible = false;
        l.cardPaddingX = l.cardPaddingY = 24;
        l.buttonsVertical = true;
        l.buttonSpacing = 8;
    }
    return l;
}

} // namespace mervane::ui
