// Crop mode as the interface logic reaches it. The crop editor implements it; until the composition
// root hands one over (MainViewModel::setCropService) crop mode never runs. GUI thread only.
#pragma once

#include "core/Keybindings/Key.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ICropService
{
public:
    virtual ~ICropService() = default;

    // True from the start of crop mode until it is closed.
    virtual bool IsCropping() const = 0;
    // Leaves crop mode (restores the window size and the title).
    virtual void CloseCropControl() = 0;
    // Whether cropping is possible now; brings OrvixerModel.ShouldCropBeEnabled up to date.
    virtual bool DetermineIfShouldBeEnabled() = 0;
    // Enters crop mode when the test passes.
    virtual QCoro::Task<void> StartCropControlAsync() = 0;
    // A key pressed while crop mode is open.
    virtual QCoro::Task<void> KeyDownHandler(core::Key key) = 0;
};

} // namespace mervane::ui
