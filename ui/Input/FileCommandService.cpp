/*
 * Forwards each file command to the class that carries it out, giving the path away by move and
 * adding no state of its own. Where the operation already returns a task without a result, that
 * task is handed straight back; where it yields a bool, a small coroutine awaits it and drops the
 * answer.
 */
#include "ui/Input/FileCommandService.h"

#include "ui/FileOperations/ClipboardFileOperations.h"
#include "ui/FileOperations/ClipboardImageOperations.h"
#include "ui/FileOperations/ClipboardTextOperations.h"
#include "ui/FileOperations/FileManager.h"
#include "ui/Input/PlatformCommands.h"
#include "ui/Navigation/WallpaperManager.h"

namespace mervane::ui {

QCoro::Task<void> FileCommandService::OpenWith(MainViewModel* vm, QString path)
{
    return PlatformCommands::OpenWithPath(vm, std::move(path));
}

QCoro::Task<void> FileCommandService::LocateOnDisk(MainViewModel* vm, QString path)
{
    return PlatformCommands::LocateOnDiskPath(vm, std::move(path));
}

QCoro::Task<void> FileCommandService::ShowFileProperties(MainViewModel* vm, QString path)
{
    return PlatformCommands::ShowFilePropertiesPath(vm, std::move(path));
}

QCoro::Task<void> FileCommandService::RecycleFile(MainViewModel* vm, QString path)
{
    // The flag true selects the trash; false would delete for good, as
    // FunctionsMapper::DeleteFilePermanently does.
    return FileManager::DeleteFileWithOptionalDialog(true, std::move(path), vm);
}

QCoro::Task<void> FileCommandService::CopyFile(MainViewModel*, QString path)
{
    return ClipboardFileOperations::CopyFileToClipboard(std::move(path));
}

QCoro::Task<void> FileCommandService::CopyFilePath(MainViewModel*, QString path)
{
    // The interface returns no result, so whether the copy succeeded is lost to the caller here.
    QCoro::Task<bool> copying = ClipboardTextOperations::CopyTextToClipboard(std::move(path));
    co_await std::move(copying);
}

QCoro::Task<void> FileCommandService::CopyBase64(MainViewModel* vm, QString path)
{
    QCoro::Task<bool> copying = ClipboardImageOperations::CopyBase64ToClipboard(std::move(path), vm);
    co_await std::move(copying);
}

QCoro::Task<void> FileCommandService::Duplicate(MainViewModel* vm, QString path)
{
    return ClipboardFileOperations::Duplicate(std::move(path), vm);
}

QCoro::Task<void> FileCommandService::SetAsWallpaper(MainViewModel* vm, QString path, core::WallpaperStyle style)
{
    // The wallpaper manager takes the style as a plain int, so the enumerator values have to agree
    // with what it expects.
    return WallpaperManager::SetAsWallpaper(std::move(path), static_cast<int>(style), vm);
}

} // namespace mervane::ui
