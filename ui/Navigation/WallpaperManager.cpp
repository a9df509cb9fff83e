#include "ui/Navigation/WallpaperManager.h"

#include "core/FileHandling/WallpaperCopies.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/WallpaperStyle.h"
#include "ui/Navigation/ImageFormatConverter.h"
#include "ui/ViewModels/GlobalSettingsViewModel.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"

#include <QFile>
#include <QPointer>

#include <stdexcept>

namespace mervane::ui {

QCoro::Task<void> WallpaperManager::SetAsWallpaperFromCommand(QString path, int style, MainViewModel* vm)
{
    if (!vm || !vm->PlatformService() || path.isEmpty())
        co_return;
    core::IPlatformSpecificService* platform = vm->PlatformService();
    const auto unexpected = [] {
        return std::runtime_error(
            core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")).toStdString());
    };
    // A picture the desktop cannot show goes as a PNG copy, kept in the user's private folder (the
    // desktop reads it again at each start), never in the shared temporary folder.
    const QString copy = core::WallpaperCopies::newCopyPath();
    if (copy.isEmpty())
        throw unexpected();
    QCoro::Task<QString> converting = ImageFormatConverter::ConvertToCommonSupportedFormatAsync(path, vm, copy);
    const QString usable = co_await std::move(converting);
    if (usable.isEmpty())
        throw unexpected();
    try {
        // lifetime: the platform service is the application's, and outlives every view model
        QCoro::Task<void> setting = platform->SetAsWallpaper(usable, style);
        co_await std::move(setting);
    } catch (...) {
        // Refused: the wallpaper and its copy stay as they were.
        if (usable == copy)
            QFile::remove(copy);
        throw;
    }
    // The new wallpaper replaces the copy of the last one.
    core::WallpaperCopies::removeAllBut(usable);
}

QCoro::Task<void> WallpaperManager::SetAsWallpaper(QString path, int choice, MainViewModel* vm)
{
    if (!vm || !vm->PlatformService() || !vm->GlobalSettings()->ShowSetAsWallpaper())
        co_return;
    QPointer<MainViewModel> alive(vm);
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    try {
        QCoro::Task<void> setting = SetAsWallpaperFromCommand(path, core::GetWallpaperStyle(choice), vm);
        co_await std::move(setting);
    } catch (...) {
        const QString message = core::errorMessageFor(
            std::current_exception(), core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
        if (alive && !message.isEmpty())
            TooltipHelper::ShowTooltipMessage(alive, message, false);
    }
    if (alive)
        alive->MainWindow()->setIsLoadingIndicatorShown(false);
}

} // namespace mervane::ui
