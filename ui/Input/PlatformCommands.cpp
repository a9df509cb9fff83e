#include "ui/Input/PlatformCommands.h"

#include "core/Infrastructure/Async.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "ui/Navigation/WallpaperManager.h"
#include "ui/ViewModels/ActedOnFile.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

namespace mervane::ui {

namespace {

using PlatformCall = void (*)(core::IPlatformSpecificService&, const QString&);

QCoro::Task<void> onPool(MainViewModel* vm, QString path, PlatformCall call)
{
    core::IPlatformSpecificService* platform = vm ? vm->PlatformService() : nullptr;
    if (!platform || path.trimmed().isEmpty())
        co_return;
    // The platform service lives as long as the process.
    QCoro::Task<void> work = core::runOnPool({}, [platform, path, call] { call(*platform, path); });
    co_await std::move(work);
}

} // namespace

QString PlatformCommands::currentFilePath(MainViewModel* vm)
{
    return ActedOnFile::path(vm);
}

QCoro::Task<void> PlatformCommands::OpenWithPath(MainViewModel* vm, QString path)
{
    return onPool(
        vm, std::move(path), [](core::IPlatformSpecificService& p, const QString& file) { p.OpenWith(file); });
}

QCoro::Task<void> PlatformCommands::LocateOnDiskPath(MainViewModel* vm, QString path)
{
    return onPool(
        vm, std::move(path), [](core::IPlatformSpecificService& p, const QString& file) { p.LocateOnDisk(file); });
}

QCoro::Task<void> PlatformCommands::ShowFilePropertiesPath(MainViewModel* vm, QString path)
{
    return onPool(vm, std::move(path),
        [](core::IPlatformSpecificService& p, const QString& file) { p.ShowFileProperties(file); });
}

QCoro::Task<void> PlatformCommands::OpenWith(MainViewModel* vm)
{
    return OpenWithPath(vm, currentFilePath(vm));
}

QCoro::Task<void> PlatformCommands::OpenInExplorer(MainViewModel* vm)
{
    return LocateOnDiskPath(vm, currentFilePath(vm));
}

QCoro::Task<void> PlatformCommands::ShowFileProperties(MainViewModel* vm)
{
    return ShowFilePropertiesPath(vm, currentFilePath(vm));
}

QCoro::Task<void> PlatformCommands::SetAsWallpaper(MainViewModel* vm, int style)
{
    return WallpaperManager::SetAsWallpaperFromCommand(currentFilePath(vm), style, vm);
}

} // namespace mervane::ui
