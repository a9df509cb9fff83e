/*
 * Turns each desktop command into a path and one call on the platform service. The variants
 * without a path look up the current file and pass it to their Path counterparts, which differ
 * only in the service method and the failure message they give to onPool(). The wallpaper takes
 * its own route through WallpaperManager.
 */
#include "ui/Input/PlatformCommands.h"

#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "ui/Navigation/WallpaperManager.h"
#include "ui/ViewModels/ActedOnFile.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QPointer>

namespace mervane::ui {

namespace {

// True when the desktop took the file.
using PlatformCall = bool (*)(core::IPlatformSpecificService&, const QString&);

// `failure`: the key of the message shown when the desktop could not take the file.
QCoro::Task<void> onPool(MainViewModel* vm, QString path, PlatformCall call, const char* failure)
{
    core::IPlatformSpecificService* platform = vm ? vm->PlatformService() : nullptr;
    // A path of blanks alone counts as no file and ends quietly, without a failure message.
    if (!platform || path.trimmed().isEmpty())
        co_return;
    // The view model may be destroyed while the desktop call runs; the guarded pointer then
    // suppresses the message.
    QPointer<MainViewModel> alive(vm);
    // The platform service lives as long as the process.
    QCoro::Task<bool> work = core::runOnPool({}, [platform, path, call] { return call(*platform, path); });
    const bool taken = co_await std::move(work);
    // Said each time the desktop refuses, also when it refused just before.
    if (!taken && failure && alive)
        TooltipHelper::ShowTooltipMessageEachTime(
            alive, core::TranslationManager::GetTranslation(QString::fromLatin1(failure)), false);
}

} // namespace

QString PlatformCommands::currentFilePath(MainViewModel* vm)
{
    return ActedOnFile::path(vm);
}

QCoro::Task<void> PlatformCommands::OpenWithPath(MainViewModel* vm, QString path)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // PlatformCall.
    return onPool(
        vm, std::move(path), [](core::IPlatformSpecificService& p, const QString& file) { return p.OpenWith(file); },
        "OpenWithFailed");
}

QCoro::Task<void> PlatformCommands::LocateOnDiskPath(MainViewModel* vm, QString path)
{
    return onPool(
        vm, std::move(path),
        [](core::IPlatformSpecificService& p, const QString& file) { return p.LocateOnDisk(file); },
        "ShowInFolderFailed");
}

QCoro::Task<void> PlatformCommands::ShowFilePropertiesPath(MainViewModel* vm, QString path)
{
    return onPool(
        vm, std::move(path),
        [](core::IPlatformSpecificService& p, const QString& file) { return p.ShowFileProperties(file); },
        "FilePropertiesFailed");
}

QCoro::Task<void> PlatformCommands::OpenWith(MainViewModel* vm)
{
    // The path is read before the coroutine starts, so moving to another image meanwhile does not
    // change which file is opened.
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
    // The style is passed on unchecked, and onPool()'s failure message does not apply here.
    return WallpaperManager::SetAsWallpaperFromCommand(currentFilePath(vm), style, vm);
}

} // namespace mervane::ui
