/*
 * Converts between three spaces: the zoomed control, the unscaled content and the miniature
 * canvas. The visible area is first expressed as fractions of the content and then multiplied by
 * the canvas size, while a canvas point goes back to content units by the opposite ratio. The
 * miniature size and the panel margins are separate calculations, and nothing here keeps state.
 */
#include "core/Sizing/ZoomPreviewerGeometry.h"

#include <algorithm>
#include <cmath>

namespace mervane::core {

namespace {

bool hasArea(QSizeF size)
{
    return size.width() != 0 && size.height() != 0;
}

} // namespace

QRectF ZoomPreviewerGeometry::GetCurrentViewportRect(
    double scale, QPointF translation, QSizeF control, QSizeF previewed, QSizeF canvas)
{
    if (!hasArea(control) || !hasArea(previewed) || scale == 0)
        return {};
    const double w = previewed.width();
    const double h = previewed.height();
    // Undoes the transform and divides by the content width: content and control 800 wide, scale 2
    // and translation -400 give 200 / 800 = 0.25 here and 600 / 800 = 0.75 for the right edge.
    const double left = std::clamp(std::max(0.0, -translation.x() / scale) / w, 0.0, 1.0);
    const double top = std::clamp(std::max(0.0, -translation.y() / scale) / h, 0.0, 1.0);
    double right = std::clamp(std::min(1.0, (control.width() - translation.x()) / scale / w), 0.0, 1.0);
    double bottom = std::clamp(std::min(1.0, (control.height() - translation.y()) / scale / h), 0.0, 1.0);
    // Content lying wholly outside the control could put the right edge before the left; this
    // makes the rectangle empty instead of negative.
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    return QRectF(left * canvas.width(), top * canvas.height(), std::max(0.0, (right - left) * canvas.width()),
        std::max(0.0, (bottom - top) * canvas.height()));
}

QPointF ZoomPreviewerGeometry::ConvertPreviewPositionToMainControlPosition(
    QPointF position, QSizeF canvas, QSizeF previewed)
{
    if (!hasArea(canvas) || !hasArea(previewed))
        return {};
    return QPointF(
        previewed.width() * position.x() / canvas.width(), position.y() / canvas.height() * previewed.height());
}

bool ZoomPreviewerGeometry::IsPointInViewportBorder(QPointF position, const QRectF& rect)
{
    return position.x() >= rect.left() - GrabTolerance && position.x() <= rect.left() + rect.width() + GrabTolerance
        && position.y() >= rect.top() - GrabTolerance && position.y() <= rect.top() + rect.height() + GrabTolerance;
}

ZoomPreviewerGeometry::Miniature ZoomPreviewerGeometry::miniatureSize(
    int pixelWidth, int pixelHeight, bool sideBySide, double imageWidth, double imageHeight, double secondaryImageWidth)
{
    Miniature result;
    result.Height = MiniatureHeight;
    if (pixelWidth == 0 || pixelHeight == 0)
        return {};
    if (sideBySide) {
        if (!(imageHeight > 0))
            return {};
        result.Width = imageWidth * MiniatureHeight / imageHeight;
        result.SecondaryWidth = secondaryImageWidth * MiniatureHeight / imageHeight;
    } else {
        // The product is formed in 64 bits so that large pixel sides do not overflow, and the
        // division drops the fraction: 1000 x 667 gives 224.
        result.Width = static_cast<double>(static_cast<long long>(pixelWidth) * 150 / pixelHeight);
    }
    if (result.Width > MaxMiniatureWidth) {
        // One factor shrinks every side, which keeps the proportions: 3000 x 500 is first 900 x
        // 150, then 300 x 50. In side-by-side mode only the first image's width is tested against
        // the limit.
        const double k = MaxMiniatureWidth / result.Width;
        result.Width = MaxMiniatureWidth;
        result.Height *= k;
        result.SecondaryWidth *= k;
    }
    return result;
}

QSizeF ZoomPreviewerGeometry::margins(const MarginInputs& in)
{
    double right = 25;
    double bottom = 25;
    if (in.HoverbarCounts) {
        // With the default bar width of 775 the panel fits beside the bar from just above 1075; at
        // or below that it is raised above the bar.
        if (in.MainViewWidth > in.HoverbarMaxWidth + 300) {
            right = 25;
            bottom = in.BottomGalleryVisible ? in.GalleryHeight + in.HoverbarBottomHeight + 5 : 25;
        } else {
            right = 70;
            bottom = in.BottomGalleryVisible ? in.GalleryHeight + in.HoverbarBottomHeight + 10 : 115;
        }
        // Comes last because a low view overrides either bottom margin chosen above, with or
        // without the gallery.
        if (in.MainViewHeight <= 450)
            bottom = 0;
    } else {
        bottom = in.BottomGalleryVisible ? in.GalleryMarginBottom + 7 : 25;
    }
    return QSizeF(right, bottom);
}

} // namespace mervane::core
