#include "ui/Views/Main/MainWindowRules.h"

#include <algorithm>
#include <cmath>

namespace mervane::ui {

WindowStateAction MainWindowRules::reactionTo(Qt::WindowStates state, bool maximizedSetting, bool fullscreenSetting)
{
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
    return static_cast<int>(std::min(std::ceil(value), 1.0e6));
}

} // namespace

std::optional<QSize> MainWindowRules::sizeToContent(const Content& c)
{
    constexpr double frame = 2; // the window's 1-pixel border on both sides
    const double width = isPositive(c.ScrollViewerWidth) ? c.ScrollViewerWidth : c.ImageWidth;
    const double height = isPositive(c.ScrollViewerHeight) ? c.ScrollViewerHeight : c.ImageHeight;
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
    return QSize(wholeSide(std::max(width + frame, minWidth)), wholeSide(std::max(height + bars + frame, minHeight)));
}

} // namespace mervane::ui
