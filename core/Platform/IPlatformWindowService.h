// The main window's operations that belong to the application shell: window states, closing, the
// pointer, the taskbar button. The application object implements it; view models and the interface
// logic hold it (MainViewModel::PlatformWindowService) and never touch the window themselves.
// Every member runs on the GUI thread.
#pragma once

#include <QPoint>

#include <qcoro/qcorotask.h>

namespace mervane::core {

class IPlatformWindowService
{
public:
    virtual ~IPlatformWindowService() = default;

    // The width in pixels reserved for the title bar's buttons (the minimum window width without the
    // bottom bar).
    virtual int CombinedTitleButtonsWidth() const = 0;

    // Maximises the main window (setting Maximized, resize); saves the settings only when asked.
    virtual QCoro::Task<void> Maximize(bool saveSettings) = 0;
    // Puts the main window into full screen (remembers its size, closes the menus, setting Fullscreen,
    // hides the interface parts); saves the settings only when asked.
    virtual QCoro::Task<void> Fullscreen(bool saveSettings) = 0;
    // Back from full screen or maximised to the normal size and position; shows the interface parts.
    virtual QCoro::Task<void> Restore() = 0;
    virtual QCoro::Task<void> Minimize() = 0;
    // Always on top switched (setting TopMost and the window's flag); saves the settings.
    virtual QCoro::Task<void> ToggleTopMost() = 0;
    // Auto-fit switched (setting AutoFit, the size-to-content mode, resizing allowed); lays the image
    // out again and saves the settings.
    virtual QCoro::Task<void> ToggleAutoFit() = 0;
    // Auto-fit off and the window resizable; lays the image out again and saves the settings.
    virtual QCoro::Task<void> NormalWindow() = 0;
    // Centres the main window in its screen's working area unless it is maximised or in full screen
    // (the cached screen is refreshed first).
    virtual void CenterWindowOnScreen() = 0;
    // Asks the main window to close, as the user's close request would (its closing work runs).
    virtual void CloseMainWindow() = 0;

    // Moves the mouse pointer to a position on the desktop (logical pixels), where the system allows
    // it; used to put the pointer back onto a button after the window was resized under it.
    virtual void MovePointerTo(QPoint globalPosition) = 0;

    // Shows the position of the current image on the main window's taskbar or launcher entry.
    virtual void SetTaskbarProgress(int index, int count) = 0;
    // Clears it.
    virtual void StopTaskbarProgress() = 0;
};

} // namespace mervane::core
