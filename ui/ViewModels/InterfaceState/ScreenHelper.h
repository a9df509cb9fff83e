// The cached description of the screen that shows the main window, so that sizing, centring and the
// windows that size themselves to the screen need not ask the windowing system each time. Callers
// refresh it (UpdateScreenSize) at start-up, on a scaling change, after a drag and before centring.
//
// Qt gives screen geometry in device-independent pixels with each screen's origin kept in native
// pixels; the record wants physical sizes divided by the scaling (the same numbers) and physical
// positions. The pure functions below work on physical rectangles and are what the tests check.
#pragma once

#include "ui/ViewModels/InterfaceState/ScreenSize.h"

#include <QRect>
#include <QRectF>
#include <QSizeF>

class QScreen;
class QWindow;

namespace mervane::ui {

// A screen as the platform reports it, in physical pixels.
struct ScreenFacts
{
    QRect Bounds;
    QRect WorkingArea;
    double Scaling = 1;
};

// The placement of a normal window to apply: its position in physical pixels and maximum size.
struct WorkingAreaPlacement
{
    int X = 0;
    int Y = 0;
    double MaxWidth = 0;
    double MaxHeight = 0;

    friend bool operator==(const WorkingAreaPlacement&, const WorkingAreaPlacement&) = default;
};

class ScreenHelper
{
public:
    // A copy of the cached record (all zeros before the first update). Any thread.
    static ScreenSize screenSize();
    // Refreshes the cache from the screen of `window` (the fallback record without one).
    static void UpdateScreenSize(const QWindow* window);
    // Fits the saved placement of the settings into the cached screen (written back into the settings,
    // not saved). The window's maximum size and its place in the working area are its controller's
    // (MainWindowGeometry), the one writer of the main window's geometry. GUI thread.
    static void ApplyCurrentScreenConstraints(QWindow* window);
    // A maximum height for secondary windows from the cached working-area height.
    static int GetWindowMaxHeight();

    // The record of a screen.
    static ScreenSize screenSizeFrom(const ScreenFacts& screen);
    // The facts of a Qt screen, in physical pixels.
    static ScreenFacts factsOf(const QScreen& screen);
    // Where a normal window of `windowSize` (device-independent) at `windowPosition` (physical pixels)
    // goes on `screen`: its top-left corner inside the working area, its maximum size the area's.
    static WorkingAreaPlacement constrainToWorkingArea(
        const ScreenFacts& screen, QSizeF windowSize, QPointF windowPosition);
    // The table of GetWindowMaxHeight for a working-area height.
    static int windowMaxHeightFor(double workingAreaHeight);

    // Replaces the cache (start-up code and tests).
    static void setScreenSize(const ScreenSize& size);
};

} // namespace mervane::ui
