// The backdrop of the image area, chosen by the background index of the BgColorChoice setting:
// transparent (0 and any value outside 0 to 10), the noise texture (1; transparent while the light
// palette is in force, which has no texture), two checkerboards (2, 3) and seven solid colours (4 to
// 10). The brush goes behind the whole image area (ImageBackground) or, with
// IsConstrainBackgroundColorEnabled, only behind the image (ConstrainedImageBackground); the other of
// the two becomes transparent. GUI thread only.
#pragma once

#include <QBrush>
#include <QColor>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class BackgroundManager
{
public:
    BackgroundManager() = delete;

    static QBrush GetBackgroundBrush(int index);
    // The dark palette's grain texture (a 200-pixel tile mirrored both ways, at 0.6 opacity);
    // transparent when the palette in force has no texture.
    static QBrush GetNoiseTextureBrush();
    // A tile of `size` in `first` with squares of half the size (rounded down) in `second` at its top
    // right and bottom left, repeated. A colour given as transparent black stands for its default:
    // white for `first`, #F81F1F1F for `second`.
    static QBrush CreateCheckerboardBrush(QColor first, QColor second, int size);
    // The same in #FFEBEBEB and #FF282828.
    static QBrush CreateCheckerboardBrushAlt(int size);

    // Stores `index` in BgColorChoice (whatever its value) and applies its brush; not saved.
    static void SetBackground(MainViewModel* vm, int index);
    // Applies the stored BgColorChoice.
    static void SetBackground(MainViewModel* vm);
    // The next background: (BgColorChoice + 1) mod 10, the remainder keeping the sign.
    static void ChangeBackground(MainViewModel* vm);
    // ChangeBackground, then the settings are saved.
    static QCoro::Task<void> ChangeBackgroundAsync(MainViewModel* vm);
};

} // namespace mervane::ui
