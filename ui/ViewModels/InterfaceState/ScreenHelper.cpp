/*
 * Caches the measurements of a window's screen and fits window geometry into its working area.
 * UpdateScreenSize reads the screen, converts it to physical pixels and stores sizes in logical
 * units, while positions stay physical. ApplyCurrentScreenConstraints and GetWindowMaxHeight work
 * from that cache, so UpdateScreenSize should run before them when the window changes screen. A
 * mutex guards the cache, and readers get a copy.
 */
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"

#include "core/Config/Rules/WindowGeometry.h"
#include "core/Infrastructure/Dispatcher.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace mervane::ui {
namespace {

std::mutex& cacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

ScreenSize& cache()
{
    static ScreenSize size;
    return size;
}

// Scales distances from the screen's origin, not the origin itself: with origin x 1920 and scaling
// 1.5, logical x 1930 becomes 1920 + 10 * 1.5 = 1935.
QRect toPhysical(const QRect& logical, const QPoint& screenOrigin, double scaling)
{
    // Qt keeps each screen's origin in native pixels and scales everything else within the screen.
    const double x = screenOrigin.x() + (logical.x() - screenOrigin.x()) * scaling;
    const double y = screenOrigin.y() + (logical.y() - screenOrigin.y()) * scaling;
    return QRect(qRound(x), qRound(y), qRound(logical.width() * scaling), qRound(logical.height() * scaling));
}

} // namespace

ScreenSize ScreenHelper::screenSize()
{
    std::scoped_lock lock(cacheMutex());
    return cache();
}

void ScreenHelper::setScreenSize(const ScreenSize& size)
{
    std::scoped_lock lock(cacheMutex());
    cache() = size;
}

// A working area 2880 pixels wide at scaling 1.5 gives a width of 1920, while X and Y are copied
// without scaling.
ScreenSize ScreenHelper::screenSizeFrom(const ScreenFacts& screen)
{
    const double s = screen.Scaling;
    ScreenSize size;
    size.WorkingAreaWidth = screen.WorkingArea.width() / s;
    size.WorkingAreaHeight = screen.WorkingArea.height() / s;
    size.Width = screen.Bounds.width() / s;
    size.Height = screen.Bounds.height() / s;
    size.X = screen.Bounds.x();
    size.Y = screen.Bounds.y();
    size.WorkingAreaX = screen.WorkingArea.x();
    size.WorkingAreaY = screen.WorkingArea.y();
    size.Scaling = s;
    return size;
}

ScreenFacts ScreenHelper::factsOf(const QScreen& screen)
{
    const double scaling = screen.devicePixelRatio();
    const QPoint origin = screen.geometry().topLeft();
    ScreenFacts facts;
    facts.Bounds = toPhysical(screen.geometry(), origin, scaling);
    facts.WorkingArea = toPhysical(screen.availableGeometry(), origin, scaling);
    facts.Scaling = scaling;
    return facts;
}

// Without a window, or for a window without a screen, the cache gets the fallback size instead of
// keeping old values.
void ScreenHelper::UpdateScreenSize(const QWindow* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    setScreenSize(screen ? screenSizeFrom(factsOf(*screen)) : ScreenSize::fallback());
}

void ScreenHelper::ApplyCurrentScreenConstraints(QWindow*)
{
    auto apply = [] {
        // Works on a copy, so the cache's mutex isn't held while the geometry is computed.
        const ScreenSize size = screenSize();
        core::RecordedScreen screen;
        screen.WorkingAreaWidth = size.WorkingAreaWidth;
        screen.WorkingAreaHeight = size.WorkingAreaHeight;
        screen.ScreenWidth = size.Width;
        screen.ScreenHeight = size.Height;
        screen.WorkingAreaTopLeft = QPointF(size.WorkingAreaX, size.WorkingAreaY);
        screen.ScreenTopLeft = QPointF(size.X, size.Y);
        screen.Scaling = size.Scaling;
        core::WindowProperties& stored = settings::window();
        const core::StoredWindowGeometry placed = core::normalizeWindowGeometry(
            core::StoredWindowGeometry { stored.Left, stored.Top, stored.Width, stored.Height }, screen);
        stored.Left = placed.Left;
        stored.Top = placed.Top;
        stored.Width = placed.Width;
        stored.Height = placed.Height;
    };
    // The stored geometry is changed on the GUI thread. Other threads wait for it, so the new
    // values are in place when this returns.
    if (core::Dispatcher::isGuiThread())
        apply();
    else
        core::Dispatcher::invokeAndWait({}, apply);
}

WorkingAreaPlacement ScreenHelper::constrainToWorkingArea(
    const ScreenFacts& screen, QSizeF windowSize, QPointF windowPosition)
{
    // A scaling of zero or less counts as 1, which keeps the divisions below valid.
    const double s = screen.Scaling > 0 ? screen.Scaling : 1;
    const QRect area = screen.WorkingArea;
    // Rounded up so that no partial pixel is lost, then capped at the area: 1000.5 at scaling 1.5
    // is 1500.75 and becomes 1501.
    const double w = std::min<double>(area.width(), std::ceil(windowSize.width() * s));
    const double h = std::min<double>(area.height(), std::ceil(windowSize.height() * s));
    // In an area from 0 to 1920, a width of 1501 gives maxX 419, so position 600 moves to 419. The
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    const int maxX = std::max(area.x(), static_cast<int>(area.x() + area.width() - w));
    const int maxY = std::max(area.y(), static_cast<int>(area.y() + area.height() - h));
    WorkingAreaPlacement placement;
    placement.X = std::clamp(static_cast<int>(windowPosition.x()), area.x(), maxX);
    placement.Y = std::clamp(static_cast<int>(windowPosition.y()), area.y(), maxY);
    // The limits go back to logical units, whereas X and Y stay in physical pixels.
    placement.MaxWidth = area.width() / s;
    placement.MaxHeight = area.height() / s;
    return placement;
}

int ScreenHelper::windowMaxHeightFor(double h)
{
    // NaN needs its own test, because every comparison with it is false and it would otherwise end
    // up at 750.
    if (std::isnan(h) || h <= 500)
        return 450;
    if (h <= 600)
        return 500;
    // From here on the limits are exclusive: 600 still gives 500, but 750 already falls through to
    // the last value.
    if (h < 700)
        return 550;
    if (h < 750)
        return 720;
    return 750;
}

int ScreenHelper::GetWindowMaxHeight()
{
    return windowMaxHeightFor(screenSize().WorkingAreaHeight);
}

} // namespace mervane::ui
