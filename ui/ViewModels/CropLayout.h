// Where the overlay's parts go for a selection: the eight handles (centred on their anchors and
// kept on the canvas), the size label beside the top-left handle, and the four shading rectangles
// around the selection.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace mervane::ui {

struct CropLayout
{
    // In the order of CropResizeMode: top-left, top-right, bottom-left, bottom-right, left, right,
    // top, bottom.
    std::array<QPointF, 8> handles {};
    QPointF sizeLabel;
    QRectF top, bottom, left, right;

    // selection: x and y as placed (fractions kept), width and height; canvas: the overlay's size;
    // handle: a handle's size.
    static CropLayout compute(QRectF selection, QSizeF canvas, QSizeF handle);
};

} // namespace mervane::ui
