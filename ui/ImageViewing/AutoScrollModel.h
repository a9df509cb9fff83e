// The rules of middle-button auto-scroll: which way a viewer can scroll, and how far one step
// moves for a pointer at a distance from the press point.
#pragma once

#include <QPointF>
#include <QSizeF>

namespace mervane::ui {

class AutoScrollModel
{
public:
    // The scroll bar visibilities a viewer may have (the values of the view models).
    enum class ScrollBarVisibility { Disabled = 0, Auto = 1, Hidden = 2, Visible = 3 };
    enum class Capability { None = 0, Vertical = 1, Horizontal = 2 };

    // A square of this many units around the press point scrolls nothing.
    static constexpr double DeadZone = 20;
    // Units scrolled per step for each unit beyond the dead zone.
    static constexpr double SpeedFactor = 0.1;
    static constexpr int StepMilliseconds = 16;
    // One line of keyboard or wheel scrolling.
    static constexpr double LineHeight = 16;

    // Vertical when the content is taller than the viewport and the vertical bar is Auto or
    // Visible; else horizontal on the same terms; else none.
    static Capability CanScroll(
        QSizeF extent, QSizeF viewport, ScrollBarVisibility vertical, ScrollBarVisibility horizontal);

    // The offset change of one step for the pointer at `position` after a press at `origin`.
    static QPointF step(QPointF origin, QPointF position);
};

} // namespace mervane::ui
