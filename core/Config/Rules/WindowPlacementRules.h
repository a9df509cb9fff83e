// Placement of a tool window (batch resize, image information, key bindings, settings) from its
// configuration record, and when a size change is recorded into it. The window code applies the
// decisions; nothing here touches a window.
//
//     auto placement = WindowPlacementRules::InitializeWindowSizeAndPosition(record, limits);
//     placement = WindowPlacementRules::FitToWorkingArea(placement, windowSize, minimumSize, screen);
//     switch (placement.Mode) { maximise / move to placement.Position / centre on the screen }
//     if (placement.Size) resize to *placement.Size;
//
//     if (auto size = WindowPlacementRules::SetWindowSize(oldClient, newClient, minSize, laidOut))
//         record.Width = size->width(), record.Height = size->height();
#pragma once

#include "core/Sizing/ScreenSize.h"

#include <QPoint>
#include <QSizeF>

#include <optional>

namespace mervane::core {

// The placement fields shared by the tool-window records (absent values as std::nullopt).
struct ToolWindowPlacementRecord
{
    std::optional<int> Top;
    std::optional<int> Left;
    std::optional<double> Width;
    std::optional<double> Height;
    bool Maximized = false;
};

// The window's own size limits.
struct WindowSizeLimits
{
    double MinWidth = 0;
    double MaxWidth = 0;
    double MinHeight = 0;
    double MaxHeight = 0;
};

enum class WindowPlacementMode { Maximized, Manual, CenterScreen };

struct WindowPlacement
{
    WindowPlacementMode Mode = WindowPlacementMode::CenterScreen;
    QPoint Position; // top-left corner in screen pixels, for Manual
    std::optional<QSizeF> Size; // applied in every mode; absent: the window keeps its own size

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class WindowPlacementRules
{
public:
    // Maximised when Maximized; else manual at (Left, Top) when both are set; else centred on the
    // screen. Then the size (Width, Height) when both are set and lie strictly between the window's
    // minimum and maximum. No check against the screens.
    static WindowPlacement InitializeWindowSizeAndPosition(
        const ToolWindowPlacementRecord& record, const WindowSizeLimits& limits);

    // The placement kept inside the screen's working area, as the main window's is
    // (WindowPlacementHelper::Normalize): the size (the record's, else the window's own) limited to
    // the minimum and the working area, a manual position kept only when the whole window lies inside
    // the area and centred in it otherwise. Maximised and centred placements keep their mode.
    static WindowPlacement FitToWorkingArea(const WindowPlacement& placement, const QSizeF& windowSize,
        const QSizeF& minimumSize, const ScreenSize& screen);

    // The size to record after a client-size change: nothing when the new client size equals the old
    // one, or its width is below the minimum width, or its height below the minimum height; otherwise
    // the window's laid-out size.
    static std::optional<QSizeF> SetWindowSize(
        const QSizeF& oldClientSize, const QSizeF& newClientSize, const QSizeF& minimumSize, const QSizeF& laidOutSize);
};

} // namespace mervane::core
