#include "ui/Views/Main/MainWindowRules.h"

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

} // namespace mervane::ui
