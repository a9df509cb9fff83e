/*
 * Turns plain numbers and flags into decisions and sizes without touching a window or keeping
 * state, so calls need no order. Three functions filter window events; minimumSize and
 * sizeToContent add the content, the shown bars and the frame into one size. Both test their
 * floating-point sides with isPositive, so NaN, infinity, zero and negative values count as
 * absent, and they round up only once, at the end, with wholeSide.
 */
#include "ui/Views/Main/MainWindowRules.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mervane::ui {

WindowStateAction MainWindowRules::reactionTo(Qt::WindowStates state, bool maximizedSetting, bool fullscreenSetting)
{
    // Qt::WindowStates is a set of flags, and a minimised window can still carry the maximised or
    // full-screen flag. The order of the tests therefore decides: minimised first, then full
    // screen, then maximised.
    if (state.testFlag(Qt::WindowMinimized))
        return WindowStateAction::None;
    if (state.testFlag(Qt::WindowFullScreen))
        return fullscreenSetting ? WindowStateAction::None : WindowStateAction::Fullscreen;
    if (state.testFlag(Qt::WindowMaximized))
        return maximizedSetting ? WindowStateAction::None : WindowStateAction::Maximize;
    return maximizedSetting || fullscreenSetting ? WindowStateAction::Restore : WindowStateAction::None;
}

bool MainWindowRules::passSizeChange(bool widthChanged, bool heightChanged, bool autoFit)
{
    return (widthChanged || heightChanged) && !autoFit;
}

bool MainWindowRules::isUserResize(bool changingWindowState, Qt::WindowStates state)
{
    return !changingWindowState && !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

namespace {

bool isPositive(double value)
{
    return std::isfinite(value) && value > 0;
}

// A side in whole pixels, rounded up so that the content is never cut; far too large values stop at
// a size no window system takes anyway.
int wholeSide(double value)
{
    // The cap comes before the cast because converting a double beyond the range of int is
    // undefined. 1080.2 gives 1081.
    return static_cast<int>(std::min(std::ceil(value), 1.0e6));
}

// The box of an image of width x height turned by `angle` degrees: sides swapped at 90 and 270.
QSizeF turnedBox(double width, double height, double angle)
{
    if (!std::isfinite(angle))
        return QSizeF(width, height);
    // Brings the angle into 0 up to 360: -90 becomes 270, and 450 becomes 90.
    const double turn = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    if (turn == 0 || turn == 180)
        return QSizeF(width, height);
    // Right angles skip the trigonometry: the cosine of 90 degrees is not exactly 0 in floating
    // point, and the tiny rest could make wholeSide add a pixel.
    if (turn == 90 || turn == 270)
        return QSizeF(height, width);
    const double r = turn * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(r));
    const double s = std::abs(std::sin(r));
    // A 100 x 50 box at 30 degrees becomes about 111.6 wide (86.6 + 25) and 93.3 high (50 + 43.3).
    return QSizeF(width * c + height * s, width * s + height * c);
}

} // namespace

QSize MainWindowRules::minimumSize(const Minimum& m)
{
    constexpr double frame = 2;
    double width = isPositive(m.Window.width()) ? m.Window.width() : 0;
    double height = isPositive(m.Window.height()) ? m.Window.height() : 0;
    // Bars and frame count only when both editor sides are usable. An 800 x 600 editor with a
    // 32-high title bar needs 802 x 634.
    if (isPositive(m.EditorView.width()) && isPositive(m.EditorView.height())) {
        double bars = 0;
        if (m.IsTitlebarShown && isPositive(m.TitlebarHeight))
            bars += m.TitlebarHeight;
        if (m.IsBottombarShown && isPositive(m.BottombarHeight))
            bars += m.BottombarHeight;
        width = std::max(width, m.EditorView.width() + frame);
        height = std::max(height, m.EditorView.height() + bars + frame);
    }
    QSize size(wholeSide(width), wholeSide(height));
    if (!m.WorkingArea.isEmpty())
        size = size.boundedTo(m.WorkingArea);
    return size;
}

std::optional<QSize> MainWindowRules::sizeToContent(const Content& c)
{
    constexpr double frame = 2; // the window's 1-pixel border on both sides
    const QSizeF box = turnedBox(c.ImageWidth, c.ImageHeight, c.RotationAngle);
    // Each side chooses its source separately, so a scroll viewer width can go with the height of
    // the turned box.
    const double width = isPositive(c.ScrollViewerWidth) ? c.ScrollViewerWidth : box.width();
    const double height = isPositive(c.ScrollViewerHeight) ? c.ScrollViewerHeight : box.height();
    if (!isPositive(width) || !isPositive(height))
        return std::nullopt;
    double bars = 0;
    if (c.IsTitlebarShown && isPositive(c.TitlebarHeight))
        bars += c.TitlebarHeight;
    if (c.IsBottombarShown && isPositive(c.BottombarHeight))
        bars += c.BottombarHeight;
    if (isPositive(c.GalleryHeight))
        bars += c.GalleryHeight;
    const double minWidth = isPositive(c.MinWidth) ? c.MinWidth : 0;
    const double minHeight = isPositive(c.MinHeight) ? c.MinHeight : 0;
    // A 1920 x 1080 image turned by 90 degrees under a 32-high title bar gives 1082 x 1954, unless
    // a minimum is larger.
    return QSize(wholeSide(std::max(width + frame, minWidth)), wholeSide(std::max(height + bars + frame, minHeight)));
}

} // namespace mervane::ui
