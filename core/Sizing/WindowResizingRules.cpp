/*
 * Two independent calculations, each with its own sign for having no answer: the gallery width
 * gives not-a-number and the window offset gives an empty optional, so callers must test before
 * using either.
 */
#include "core/Sizing/WindowResizingRules.h"

#include "core/Config/Rules/WindowGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mervane::core {

double WindowResizingRules::GalleryWidth(const ImageSize& size, double rotationAngle, const SizingSettings& settings)
{
    if (!settings.AutoFit || settings.Maximized || settings.Fullscreen)
        return std::numeric_limits<double>::quiet_NaN();
    const double extra = settings.ScrollEnabled ? 22 : 0;
    // The angle is compared exactly, so just 90 and 270 swap the sides.
    const double shownWidth = rotationAngle == 90 || rotationAngle == 270 ? size.Height : size.Width;
    // The scroll allowance raises the minimum too: an 800 x 400 image at 90 degrees in scroll mode
    // gives max(422, 472) = 472.
    return std::max(extra + shownWidth, extra + 450);
}

std::optional<QPoint> WindowResizingRules::KeepWindowSizeOffset(
    std::optional<QSizeF> oldSize, std::optional<QSizeF> newSize, double scaling)
{
    if (!oldSize || !newSize || oldSize->width() == 0 || oldSize->height() == 0 || newSize->width() == 0
        || newSize->height() == 0)
        return std::nullopt;
    const double s = std::isfinite(scaling) && scaling > 0 ? scaling : 1.0;
    // Growing from 800 to 1000 units at scaling 1.5 gives -200 * 0.5 * 1.5 = -150, a move to the
    // left.
    const std::int32_t dx = toWholeDevicePixel((oldSize->width() - newSize->width()) * 0.5 * s);
    const std::int32_t dy = toWholeDevicePixel((oldSize->height() - newSize->height()) * 0.5 * s);
    return QPoint(dx, dy);
}

} // namespace mervane::core
