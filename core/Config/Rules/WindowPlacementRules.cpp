#include "core/Config/Rules/WindowPlacementRules.h"

namespace mervane::core {

WindowPlacement WindowPlacementRules::InitializeWindowSizeAndPosition(
    const ToolWindowPlacementRecord& record, const WindowSizeLimits& limits)
{
    WindowPlacement placement;
    if (record.Maximized) {
        placement.Mode = WindowPlacementMode::Maximized;
    } else if (record.Left && record.Top) {
        placement.Mode = WindowPlacementMode::Manual;
        placement.Position = QPoint(*record.Left, *record.Top);
    }
    if (record.Width && record.Height) {
        const double w = *record.Width;
        const double h = *record.Height;
        // Strict on every side; a value that is not a number fails every comparison.
        if (limits.MinWidth < w && w < limits.MaxWidth && limits.MinHeight < h && h < limits.MaxHeight)
            placement.Size = QSizeF(w, h);
    }
    return placement;
}

std::optional<QSizeF> WindowPlacementRules::SetWindowSize(
    const QSizeF& oldClientSize, const QSizeF& newClientSize, const QSizeF& minimumSize, const QSizeF& laidOutSize)
{
    // Exact comparison: QSizeF's operator== is fuzzy.
    if (newClientSize.width() == oldClientSize.width() && newClientSize.height() == oldClientSize.height())
        return std::nullopt;
    if (newClientSize.width() < minimumSize.width() || newClientSize.height() < minimumSize.height())
        return std::nullopt;
    return laidOutSize;
}

} // namespace mervane::core
