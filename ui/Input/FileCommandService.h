// The file commands of the tools view model over the concrete operations: the platform commands
// (open with, show in folder, properties), the file manager (trash), the clipboard operations (copy
// file, path, Base64; duplicate) and the wallpaper manager's menus route.
#pragma once

#include "ui/ViewModels/Services/IFileCommandService.h"

namespace mervane::ui {

class FileCommandService : public IFileCommandService
{
public:
    QCoro::Task<void> OpenWith(MainViewModel* vm, QString path) override;
    QCoro::Task<void> LocateOnDisk(MainViewModel* vm, QString path) override;
    QCoro::Task<void> ShowFileProperties(MainViewModel* vm, QString path) override;
    QCoro::Task<void> RecycleFile(MainViewModel* vm, QString path) override;
    QCoro::Task<void> CopyFile(MainViewModel* vm, QString path) override;
    QCoro::Task<void> CopyFilePath(MainViewModel* vm, QString path) override;
    QCoro::Task<void> CopyBase64(MainViewModel* vm, QString path) override;
    QCoro::Task<void> Duplicate(MainViewModel* vm, QString path) override;
    QCoro::Task<void> SetAsWallpaper(MainViewModel* vm, QString path, core::WallpaperStyle style) override;
};

} // namespace mervane::ui
