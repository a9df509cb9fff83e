/*
 * Recomputes the view's flags and widths from the width and scroll-bar thickness of each call,
 * keeping no state between calls beyond the properties.
 */
#include "core/ViewModels/ImageInfoWindowViewModel.h"

namespace mervane::core {

ImageInfoWindowViewModel::ImageInfoWindowViewModel(QObject* parent)
    : QObject(parent)
{ }

void ImageInfoWindowViewModel::ResponsiveResizeUpdate(double w, double s)
{
    setIsCopyButtonEnabled(w >= 600);
    setIsExtraButtonsEnabled(w >= 900);
    setTextBoxMaxWidth(w >= 1100 ? 135 : 0);
    setExtraTextBoxMaxWidth(w >= 1400 ? 135 : 0);
    const double k = s + 100;
    // Three layouts: up to 600, up to 900, and wider, where boxes stand in two halves.
    if (w <= 600) {
        setTextBoxWidth(w - (k + 10));
        setTextBoxXlWidth(w - (k + 10));
        setTextBoxXxlWidth(w - k);
    } else if (w <= 900) {
        const double width = w - (k + 10 + 37);
        setTextBoxWidth(width);
        setTextBoxXlWidth(width);
        setTextBoxXxlWidth(width);
    } else {
        // For w = 1000 and s = 10, t is 500 - 250 + 74 = 324, giving widths of 324, 828 and 818.
        const double t = w <= 1100 ? (w - w * 0.5) - (s + 200 + 40) + 74 : w * 0.5 - (s + 200) + 37;
        setTextBoxWidth(t);
        setTextBoxXlWidth(t * 2 + 200 - 20);
        setTextBoxXxlWidth(t * 2 + 200 - 20 - 10);
    }
    setHalfLineWidth(w >= 1100 ? w * 0.5 - (s + 40 + 15) : w * 0.5 - (s + 10));
}

} // namespace mervane::core
