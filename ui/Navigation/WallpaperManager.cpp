#include "ui/Navigation/WallpaperManager.h"

#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/WallpaperStyle.h"
#include "ui/Navigation/ImageFormatConverter.h"
#include "ui/ViewModels/GlobalSettingsViewModel.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"

#include <QPointer>

#include <stdexcept>

namespace mervane::ui {

QCoro::Task<void> WallpaperManager::SetAsWallpaperFromCommand(QString path, int style, MainViewModel* vm)
{
    if (!vm || !vm->PlatformService() || path.isEmpty())
        co_return;
    core::IPlatformSpecificService* platform = vm->PlatformService();
    // A picture the desktop cannot show goes as a PNG copy.
    QString usable = co_await ImageFormatConverter::ConvertToCommonSupportedFormatAsync(path, vm);
    if (usable.isEmpty())
        throw std::runtime_error(
            core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")).toStdString());
    QCoro::Task<void> setting = platform->SetAsWallpaper(usable, style);
    co_await std::move(setting);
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
