/*
 * Turns a crop selection into the positions a view needs to draw it. The eight handles come first,
 * since the size label takes its place from the top-left one, and then the four strips that shade
 * the canvas around the selection. Nothing is kept between calls, so the layout has to be computed
 * again whenever the selection, the canvas or the handle size changes.
 */
#include "ui/ViewModels/CropLayout.h"

#include "ui/ViewModels/CropResizer.h"

#include <algorithm>

namespace mervane::ui {

CropLayout CropLayout::compute(QRectF selection, QSizeF canvas, QSizeF handle)
{
    CropLayout layout;
    // The handles read the selection's whole-unit position, as the view model keeps it.
    const double x = CropResizer::roundToEven(selection.x());
    const double y = CropResizer::roundToEven(selection.y());
    const double w = selection.width();
    const double h = selection.height();
    const std::array<QPointF, 8> anchors { QPointF(x, y), QPointF(x + w, y), QPointF(x, y + h), QPointF(x + w, y + h),
        QPointF(x, y + h / 2), QPointF(x + w, y + h / 2), QPointF(x + w / 2, y), QPointF(x + w / 2, y + h) };
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        // The outer max has the last word, so a canvas smaller than a handle gives 0. With a
        // canvas 500 wide and a handle 20 wide, an anchor at 495 gives 485 and is held at 480.
        layout.handles[i]
            = QPointF(std::max(0.0, std::min(canvas.width() - handle.width(), anchors[i].x() - handle.width() / 2)),
                std::max(0.0, std::min(canvas.height() - handle.height(), anchors[i].y() - handle.height() / 2)));
    }
    const QPointF topLeft = layout.handles[0];
    layout.sizeLabel = QPointF(topLeft.x() + handle.width() + 2, std::max(0.0, topLeft.y() - handle.height()));

    const double left = CropResizer::roundToEven(selection.x());
    const double top = CropResizer::roundToEven(selection.y());
    const double right = CropResizer::roundToEven(left + w);
    const double bottom = CropResizer::roundToEven(top + h);
    const double width = canvas.width();
    const double height = canvas.height();
    layout.top = QRectF(0, 0, width, std::max(top, 0.0));
    layout.bottom = QRectF(0, bottom, width, std::max(height - bottom, 0.0));
    layout.left = QRectF(0, top, std::max(left, 0.0), h);
    layout.right = QRectF(right, top, std::max(width - right, 0.0), h);
    return layout;
}

} // namespace mervane::ui
