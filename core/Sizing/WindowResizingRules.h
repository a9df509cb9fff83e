// The window-level rules of applying an image size: the width of the bottom gallery under
// auto-fit, and how far a window moves to stay centred on itself when its client size changes.
#pragma once

#include "core/Sizing/ImageSize.h"
#include "core/Sizing/SizingSettings.h"

#include <QPoint>
#include <QSizeF>

#include <optional>

namespace mervane::core {

class WindowResizingRules
{
public:
    // Not-a-number (automatic) without auto-fit or when maximised or in full screen; otherwise the
    // on-screen image width (the height at 90 or 270 degrees) and at least 450, plus 22 in scroll mode.
    static double GalleryWidth(const ImageSize& size, double rotationAngle, const SizingSettings& settings);

    // The move (in screen pixels) that keeps the window's centre in place when its client size
    // changes from oldSize to newSize (device-independent units, so the half-differences are
    // multiplied by the scaling). Nothing when a size is missing or has a side of 0.
    static std::optional<QPoint> KeepWindowSizeOffset(
        std::optional<QSizeF> oldSize, std::optional<QSizeF> newSize, double scaling);
};

} // namespace mervane::core
