// Crop mode as the interface logic reaches it. The crop editor implements it; until the composition
// root hands one over (MainViewModel::setCropService) crop mode never runs. GUI thread only.
#pragma once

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
};

} // namespace mervane::ui
