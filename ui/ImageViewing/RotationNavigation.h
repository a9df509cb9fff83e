// The rotation and flip commands, and the up and down commands that rotate (or scroll, or move
// through the full gallery).
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class RotationNavigation
{
public:
    // Nothing while the full gallery is open. Right turns the image clockwise, left anticlockwise.
    static QCoro::Task<void> RotateRight(MainViewModel* vm);
    static QCoro::Task<void> RotateLeft(MainViewModel* vm);
    // With scrolling on: one line up or down; otherwise a rotation step up or down.
    static QCoro::Task<void> NavigateUp(MainViewModel* vm);
    static QCoro::Task<void> NavigateDown(MainViewModel* vm);
    // Mirrors the image and switches the model's ScaleX and the command's label; nothing when no
    // image is shown.
    static void Flip(MainViewModel* vm);
    // Shows the picture unturned and unmirrored again (a save wrote the turn into the file), without
    // animation; the command's label follows.
    static void ResetTurn(MainViewModel* vm);
};

} // namespace mervane::ui
