/*
 * Computes where a crop selection goes when it is moved, resized or first shown. A resize runs in
 * a fixed order: the start rectangle takes the offset, a corner drag may be squared, and the
 * bounds rule comes last because squaring can push an edge outside the image. No state is kept, so
 * an offset has to be measured from the same start rectangle that is passed with it.
 */
#include "ui/ViewModels/CropResizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mervane::ui {
namespace {

// Gives 200 for a side of 400 or more, otherwise half the side with its fraction cut off: 399
// gives 199.
double cropHalfSide(double side)
{
    if (side >= 400)
        return 200;
    const double half = std::trunc(side * 0.5);
    return std::clamp(half, 0.0, double(std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

double CropResizer::roundToEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds ties to even
}

QPointF CropResizer::dragTo(QPointF start, QPointF offset, QSizeF selection, QSizeF image)
{
    double x = start.x() + offset.x();
    double y = start.y() + offset.y();
    // The upper bound first: a selection as wide as the image or wider stays at 0.
    x = std::max(0.0, std::min(image.width() - selection.width(), x));
    y = std::max(0.0, std::min(image.height() - selection.height(), y));
    if (std::isnan(x) || std::isnan(y))
        return start;
    return { x, y };
}

QRectF CropResizer::resize(QRectF start, QPointF offset, CropResizeMode mode, bool square, QSizeF image)
{
    const double x0 = start.x(), y0 = start.y(), w0 = start.width(), h0 = start.height();
    const double dx = offset.x(), dy = offset.y();
    double x = x0, y = y0, w = w0, h = h0;
    switch (mode) {
    case CropResizeMode::TopLeft:
        x = x0 + dx, y = y0 + dy, w = w0 - dx, h = h0 - dy;
        break;
    case CropResizeMode::TopRight:
        y = y0 + dy, w = w0 + dx, h = h0 - dy;
        break;
    case CropResizeMode::BottomLeft:
        x = x0 + dx, w = w0 - dx, h = h0 + dy;
        break;
    case CropResizeMode::BottomRight:
        w = w0 + dx, h = h0 + dy;
        break;
    case CropResizeMode::Left:
        x = x0 + dx, w = w0 - dx;
        break;
    case CropResizeMode::Right:
        w = w0 + dx;
        break;
    case CropResizeMode::Top:
        y = y0 + dy, h = h0 - dy;
        break;
    case CropResizeMode::Bottom:
        h = h0 + dy;
        break;
    }
    // The comparison relies on the four corners having the lowest values of CropResizeMode; an
    // edge handle is never squared.
    if (square && int(mode) <= int(CropResizeMode::BottomRight)) {
        // The corner opposite the dragged one stays where it was.
        const double s = std::max(w, h);
        w = h = s;
        switch (mode) {
        case CropResizeMode::TopLeft:
            x = x0 + w0 - s, y = y0 + h0 - s;
            break;
        case CropResizeMode::TopRight:
            x = x0, y = y0 + h0 - s;
            break;
        case CropResizeMode::BottomLeft:
            x = x0 + w0 - s, y = y0;
            break;
        default:
            x = x0, y = y0;
            break;
        }
    }
    ApplyBoundsConstraints(x, y, w, h, image.width(), image.height());
    return { x, y, w, h };
}

void CropResizer::ApplyBoundsConstraints(
    double& x, double& y, double& width, double& height, double imageWidth, double imageHeight)
{
    if (x < 0) {
        // Adding the negative x keeps the right edge in place: x = -10 with width 50 becomes x = 0
        // with width 40.
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (x >= imageWidth)
        x = imageWidth - 1;
    if (y >= imageHeight)
        y = imageHeight - 1;
    // This has to follow the shifts above, which can leave a side negative: x = -30 with width 20
    // gives -10, raised here to 1.
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
    if (x + width > imageWidth)
        width = imageWidth - x;
    if (y + height > imageHeight)
        height = imageHeight - y;
}

// An image of 1000 × 300 gives a selection of 200 × 150 at (400, 75); an image without area gives
// an empty rectangle.
QRectF CropResizer::initialSelection(QSizeF image)
{
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    const double width = cropHalfSide(image.width());
    const double height = cropHalfSide(image.height());
    return { roundToEven((image.width() - width) * 0.5), roundToEven((image.height() - height) * 0.5), width, height };
}

} // namespace mervane::ui
