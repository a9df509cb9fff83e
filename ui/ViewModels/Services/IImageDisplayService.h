// Window and image sizing and the titles, as the interface logic reaches them. The image display
// implements it for the one main view model; the composition root hands it over
// (MainViewModel::setImageDisplayService). GUI thread only.
#pragma once

#include "core/Imaging/ImageModel.h"

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class IImageDisplayService
{
public:
    virtual ~IImageDisplayService() = default;

    // Recomputes the window and image sizes from the current image, the settings and the bar heights.
    virtual void SetSize() = 0;
    // The same, completing when it is done.
    virtual QCoro::Task<void> SetSizeAsync() = 0;
    // The same for the picture of this pixel size that is being shown: right after a change of
    // folder or archive the list's current entry may still be the previous picture's.
    virtual void SetSizeOf(double width, double height) = 0;
    // The same for two images side by side: the first image's drawn size, the second's pixel size.
    virtual void SetSideBySideSize(
        double width, double height, double secondWidth, double secondHeight, double rotationAngle)
        = 0;
    // Recomputes the three titles of the current image.
    virtual void SetTitle() = 0;
    // The titles of two images shown side by side.
    virtual void SetSideBySideTitle(const core::ImageModel& current, const core::ImageModel& second) = 0;
};

} // namespace mervane::ui
