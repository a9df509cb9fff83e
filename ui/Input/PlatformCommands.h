// The bodies of the commands that hand the current file to the desktop: open with, show in the file
// manager, file properties, the wallpaper, and the configuration files opened in another program. Each
// captures the current file when it starts and does nothing without a view model, a platform service
// or a file. The desktop calls wait for the desktop, so they run on the thread pool. Open with, show in
// folder and file properties say so in the window's message overlay when the desktop could not take
// the file.
#pragma once

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class PlatformCommands
{
public:
    static QCoro::Task<void> OpenWith(MainViewModel* vm);
    static QCoro::Task<void> OpenInExplorer(MainViewModel* vm);
    static QCoro::Task<void> ShowFileProperties(MainViewModel* vm);
    // Through the commands' route of the wallpaper (a failure reaches the command).
    static QCoro::Task<void> SetAsWallpaper(MainViewModel* vm, int style);
    // Offers the desktop's programs for a file; nothing for an empty path.
    static QCoro::Task<void> OpenWithPath(MainViewModel* vm, QString path);
    static QCoro::Task<void> LocateOnDiskPath(MainViewModel* vm, QString path);
    static QCoro::Task<void> ShowFilePropertiesPath(MainViewModel* vm, QString path);

    // The full path of the current file; empty when none.
    static QString currentFilePath(MainViewModel* vm);
};

} // namespace mervane::ui
