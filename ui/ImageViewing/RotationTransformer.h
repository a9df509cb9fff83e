// Turns the image of one image viewer in steps of 90 degrees and mirrors it left to right. The
// turn is a layout rotation (the layout, and under auto-fit the window, takes the turned size);
// the mirror is a horizontal scale of -1 over the same element.
#pragma once

#include "core/Sizing/RotationHelper.h"

#include <QPointer>

#include <functional>

namespace mervane::ui {

class ImageViewer;
class MainViewModel;

class RotationTransformer
{
public:
    RotationTransformer(ImageViewer* viewer, std::function<MainViewModel*()> dataContext);

    // One step: up adds 90 degrees, down subtracts 90. Stores the angle in the current-image model,
    // turns the view and sizes the window. Nothing without a view model or an image.
    void Rotate(core::RotationDirection direction);
    // Shows the image turned by `angle` without changing the model's angle (TIFF pages).
    void Rotate(double angle);
    void SetImageLayoutTransform(double angle);
    // Mirrors (or un-mirrors) the image; false when there is nothing to mirror.
    bool Flip(bool animate);

private:
    bool hasImage() const;

    QPointer<ImageViewer> m_viewer;
    std::function<MainViewModel*()> m_dataContext;
};

} // namespace mervane::ui
