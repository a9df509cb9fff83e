// The desktop's operations on a file and the file actions, as the tools view model's commands reach
// them: each acts on the file whose full path it is given, on behalf of the main view model `vm`
// (its message overlay, its loading indicator, the shown file). The concrete operations in the file,
// clipboard, platform and wallpaper services implement it; the composition root hands it over
// (ToolsViewModel::setFileCommandService). GUI thread only.
#pragma once

#include "core/Platform/WallpaperStyle.h"

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class IFileCommandService
{
public:
    virtual ~IFileCommandService() = default;

    // The desktop's "open with" chooser, its file manager on the file's folder, its file properties.
    virtual QCoro::Task<void> OpenWith(MainViewModel* vm, QString path) = 0;
    virtual QCoro::Task<void> LocateOnDisk(MainViewModel* vm, QString path) = 0;
    virtual QCoro::Task<void> ShowFileProperties(MainViewModel* vm, QString path) = 0;
    // Moves the file to the trash, asking first when the settings say so.
    virtual QCoro::Task<void> RecycleFile(MainViewModel* vm, QString path) = 0;
    // Puts the file itself, its path as text, or its picture as Base64 text on the clipboard.
    virtual QCoro::Task<void> CopyFile(MainViewModel* vm, QString path) = 0;
    virtual QCoro::Task<void> CopyFilePath(MainViewModel* vm, QString path) = 0;
    virtual QCoro::Task<void> CopyBase64(MainViewModel* vm, QString path) = 0;
    // Writes a copy of the file beside it under a free name.
    virtual QCoro::Task<void> Duplicate(MainViewModel* vm, QString path) = 0;
    // Makes the picture the desktop wallpaper in `style`.
    virtual QCoro::Task<void> SetAsWallpaper(MainViewModel* vm, QString path, core::WallpaperStyle style) = 0;
};

} // namespace mervane::ui
