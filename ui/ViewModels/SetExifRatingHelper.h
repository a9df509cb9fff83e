// The star-rating commands Set0Star ... Set5Star: the rating goes into the EXIF data of the file on
// screen; the image-information window, when open, shows it at once, and the window's message
// overlay confirms it (or says why it was not written). GUI thread.
#pragma once

#include <cstdint>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class SetExifRatingHelper
{
public:
    // A view model with a file on screen.
    static bool CanProceed(MainViewModel* vm);

    // Writes `rating` (0 to 5; 0 is stored as 0, not removed) into the current file.
    static QCoro::Task<void> SetStars(MainViewModel* vm, std::uint16_t rating);

    static QCoro::Task<void> Set0Star(MainViewModel* vm) { return SetStars(vm, 0); }
    static QCoro::Task<void> Set1Star(MainViewModel* vm) { return SetStars(vm, 1); }
    static QCoro::Task<void> Set2Star(MainViewModel* vm) { return SetStars(vm, 2); }
    static QCoro::Task<void> Set3Star(MainViewModel* vm) { return SetStars(vm, 3); }
    static QCoro::Task<void> Set4Star(MainViewModel* vm) { return SetStars(vm, 4); }
    static QCoro::Task<void> Set5Star(MainViewModel* vm) { return SetStars(vm, 5); }
};

} // namespace mervane::ui
