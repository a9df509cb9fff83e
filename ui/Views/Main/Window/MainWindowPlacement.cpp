/*
 * Works out a window's final rectangle from its current one, a request and the working area,
 * without touching a window itself. The steps run in order: size, centring, then the fit to the
 * area, which has the last word.
 */
#include "ui/Views/Main/Window/MainWindowPlacement.h"

#include "core/Sizing/ScreenFit.h"
#include "core/Sizing/WindowResizingRules.h"

namespace mervane::ui {

QRect MainWindowPlacement::place(const QRect& current, const PlacementRequest& request, const QRect& workingArea)
{
    QRect target = current;
    QSize size = request.Size && !request.Size->isEmpty() ? *request.Size : current.size();
    // Takes the larger of each dimension: 500x900 with a minimum of 800x600 becomes 800x900.
    if (!request.MinimumSize.isEmpty())
        size = size.expandedTo(request.MinimumSize);
    if (size != current.size()) {
        target.setSize(size);
        if (request.KeepCentre) {
            // Qt places windows in device-independent units, the unit of the sizes: no scaling.
            const std::optional<QPoint> offset
                = core::WindowResizingRules::KeepWindowSizeOffset(QSizeF(current.size()), QSizeF(target.size()), 1.0);
            target.moveTopLeft(current.topLeft() + offset.value_or(QPoint()));
        }
    }
    // Bounding the size first keeps the margins from going negative: 800x600 in a 1920x1040 area
    // at 0,0 lands at 560,220.
    if (request.CentreOnScreen && !workingArea.isEmpty()) {
        const QSize size = target.size().boundedTo(workingArea.size());
        target = QRect(QPoint(workingArea.x() + (workingArea.width() - size.width()) / 2,
                           workingArea.y() + (workingArea.height() - size.height()) / 2),
            size);
    }
    return keepInside(target, workingArea);
}

QRect MainWindowPlacement::keepInside(const QRect& frame, const QRect& workingArea)
{
    return core::ScreenFit::keepInside(frame, workingArea);
}

bool MainWindowPlacement::isInside(const QRect& frame, const QRect& workingArea)
{
    return workingArea.isEmpty() || workingArea.contains(frame);
}

} // namespace mervane::ui
