// Rules for the main window's stored geometry (the Left, Top, Width and Height settings).
//
//  - normalizeWindowGeometry: run at start-up, when the scaling of the window's screen changes and
//    after the window was dragged onto another screen (record the screen again first). Store the result
//    back into the settings; it reaches the file with the next save. The window's maximum size then
//    becomes the working area's size.
//  - repairMargin: the start-up repair of a negative Margin.
//  - toWholeDevicePixel: how a stored Left or Top becomes a window position.
#pragma once

#include <QPointF>

#include <cstdint>
#include <optional>

namespace mervane::core {

// The screen showing the main window, as recorded. The defaults are the values used without a screen.
struct RecordedScreen
{
    // Device-independent pixels.
    double WorkingAreaWidth = 1920;
    double WorkingAreaHeight = 1050;
    double ScreenWidth = 1920;
    double ScreenHeight = 1080;
    // Device pixels; absent when the platform reports no working area.
    std::optional<QPointF> WorkingAreaTopLeft = QPointF(0, 0);
    QPointF ScreenTopLeft = QPointF(0, 0);
    double Scaling = 1;
};

// Left and Top in device pixels, Width and Height in device-independent pixels.
struct StoredWindowGeometry
{
    double Left = 0;
    double Top = 0;
    double Width = 750;
    double Height = 1024;

    friend bool operator==(const StoredWindowGeometry&, const StoredWindowGeometry&) = default;
};

inline constexpr double kWindowFallbackSize = 750;
inline constexpr double kWindowMinimumSize = 450;
inline constexpr double kRepairedMargin = 45;

// Keeps the size between 450 (or the working area when smaller) and the working area, 750 for a size
// that is not a finite number; centres the window in the working area when its position is not finite
// or any part of it lies outside the working area.
StoredWindowGeometry normalizeWindowGeometry(const StoredWindowGeometry& stored, const RecordedScreen& screen);

// A negative Margin becomes 45 (not the default 15); others stay.
double repairMargin(double margin);

// Truncates toward zero; a value that is not a number gives 0, values beyond the 32-bit range the
// nearest 32-bit limit.
std::int32_t toWholeDevicePixel(double value);

} // namespace mervane::core
