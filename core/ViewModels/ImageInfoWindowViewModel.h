// The widths and flags with which the image-information view fits its layout to its width: value
// boxes, copy buttons, the title bar's extra buttons and the section lines. MainViewModel.InfoWindow
// while the image-information window is open. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>

namespace mervane::core {

class ImageInfoWindowViewModel : public QObject
{
    Q_OBJECT

    MERVANE_PROPERTY(double, TextBoxMaxWidth, 135)
    MERVANE_PROPERTY(double, ExtraTextBoxMaxWidth, 135)
    MERVANE_PROPERTY(double, TextBoxWidth, 180)
    MERVANE_PROPERTY(double, TextBoxXlWidth, 620)
    MERVANE_PROPERTY(double, TextBoxXxlWidth, 630)
    MERVANE_PROPERTY(double, HalfLineWidth, 395)
    MERVANE_PROPERTY(bool, IsCopyButtonEnabled, false)
    MERVANE_PROPERTY(bool, IsExtraButtonsEnabled, false)
    Q_PROPERTY(int TextWidth READ TextWidth CONSTANT FINAL)

public:
    explicit ImageInfoWindowViewModel(QObject* parent = nullptr);

    int TextWidth() const { return 100; }

    // The view's width and the theme's scroll-bar thickness: breakpoints at 600 (copy buttons), 900
    // (extra buttons), 1100 and 1400 (button labels). Narrow widths may give negative box widths;
    // they are passed on as computed (the view clamps them).
    Q_INVOKABLE void ResponsiveResizeUpdate(double width, double scrollBarThickness);
};

} // namespace mervane::core
