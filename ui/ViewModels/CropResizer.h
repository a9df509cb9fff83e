// The geometry of the crop selection, in display units of the shown image: moving it, one step of a
// resize from a handle, the bounds rule and the first selection. Pure functions; the overlay's
// controller calls them with the pointer's offsets.
#pragma once

#include "ui/ViewModels/CropResizeMode.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace mervane::ui {

class CropResizer
{
public:
    // The selection's top-left after a drag by offset from start, kept inside the image (a selection
    // as large as the image or larger stays at 0). None of the results is rounded.
    static QPointF dragTo(QPointF start, QPointF offset, QSizeF selection, QSizeF image);

    // One resize step: the start rectangle changed by the handle's offset, squared from the opposite
    // corner when square is set and the handle is a corner, then kept inside the image.
    static QRectF resize(QRectF start, QPointF offset, CropResizeMode mode, bool square, QSizeF image);

    // Keeps x, y, width and height inside an image of the given size with at least 1 unit each way:
    // an edge dragged past the image's edge stops there, one dragged past the opposite edge collapses
    // the selection to 1 unit instead of turning it over.
    static void ApplyBoundsConstraints(
        double& x, double& y, double& width, double& height, double imageWidth, double imageHeight);

    // The first selection of an image shown at size: 200 × 200 units (half a side below 400),
    // centred (rounded to even).
    static QRectF initialSelection(QSizeF image);

    // Rounds to the nearest integer, ties to the even one.
    static double roundToEven(double value);
};

} // namespace mervane::ui
