/*
 * Works out where a tool window opens and which later sizes are worth recording. The record is
 * first turned into a placement without regard to screens, then that placement is fitted to one
 * screen by the same helper that serves the main window. Each step returns a new value and changes
 * none of its arguments.
 */
#include "core/Config/Rules/WindowPlacementRules.h"

#include "core/Sizing/WindowPlacementHelper.h"

#include <limits>

namespace mervane::core {

WindowPlacement WindowPlacementRules::InitializeWindowSizeAndPosition(
    const ToolWindowPlacementRecord& record, const WindowSizeLimits& limits)
{
    WindowPlacement placement;
    // Maximized wins over a stored position; a record with only one of Left and Top keeps the
    // default CenterScreen.
    if (record.Maximized) {
        placement.Mode = WindowPlacementMode::Maximized;
    } else if (record.Left && record.Top) {
        placement.Mode = WindowPlacementMode::Manual;
        placement.Position = QPoint(*record.Left, *record.Top);
    }
    // Width and height stand or fall together: with a maximum width of 800, a stored width of 800
    // also discards the height.
    if (record.Width && record.Height) {
        const double w = *record.Width;
        const double h = *record.Height;
        // Strict on every side; a value that is not a number fails every comparison.
        if (limits.MinWidth < w && w < limits.MaxWidth && limits.MinHeight < h && h < limits.MaxHeight)
            placement.Size = QSizeF(w, h);
    }
    return placement;
}

WindowPlacement WindowPlacementRules::FitToWorkingArea(
    const WindowPlacement& placement, const QSizeF& windowSize, const QSizeF& minimumSize, const ScreenSize& screen)
{
    const QSizeF size = placement.Size.value_or(windowSize);
    const bool manual = placement.Mode == WindowPlacementMode::Manual;
    // Without a manual position, NaN is passed as the position and the one that comes back is
    // ignored; only the fitted size is used.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const WindowPlacementHelper::WindowPlacement fitted = WindowPlacementHelper::Normalize(
        manual ? placement.Position.x() : nan, manual ? placement.Position.y() : nan, size.width(), size.height(),
        screen, windowSize.width(), windowSize.height(), minimumSize.width(), minimumSize.height());
    WindowPlacement result = placement;
    // Set even when the record had no size, so the window's own size is limited too.
    result.Size = QSizeF(fitted.Width, fitted.Height);
    if (manual)
        result.Position = QPoint(int(fitted.Left), int(fitted.Top));
    return result;
}

std::optional<QSizeF> WindowPlacementRules::SetWindowSize(
    const QSizeF& oldClientSize, const QSizeF& newClientSize, const QSizeF& minimumSize, const QSizeF& laidOutSize)
{
    // Exact comparison: QSizeF's operator== is fuzzy.
    if (newClientSize.width() == oldClientSize.width() && newClientSize.height() == oldClientSize.height())
        return std::nullopt;
    // One short side is enough to record nothing; a side equal to its minimum passes.
    if (newClientSize.width() < minimumSize.width() || newClientSize.height() < minimumSize.height())
        return std::nullopt;
    return laidOutSize;
}

} // namespace mervane::core
