/*
 * Forwards calls to the services held by a view model, testing the view model and the service
 * first so that callers need no null checks. Without a service, queries answer false or -1 and
 * commands do nothing. Saving and text lookup need no view model and go straight to the core
 * managers.
 */
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"
#include "ui/ViewModels/Services/INavigationService.h"

#include <QLoggingCategory>

// Warnings are off by default at this threshold, so the message of a failed gallery load appears
// only when logging rules enable them for this category.
Q_LOGGING_CATEGORY(lcInterface, "mervane.interface", QtCriticalMsg)

namespace mervane::ui {

bool ServiceCalls::CanNavigate(MainViewModel* vm)
{
    return vm && vm->navigationService() && vm->navigationService()->CanNavigate();
}

// Gives -1 rather than 0 without a service, which keeps that case apart from an empty list.
int ServiceCalls::GetCount(MainViewModel* vm)
{
    return vm && vm->navigationService() ? vm->navigationService()->GetCount() : -1;
}

int ServiceCalls::GetCurrentIndex(MainViewModel* vm)
{
    return vm && vm->navigationService() ? vm->navigationService()->GetCurrentIndex() : -1;
}

void ServiceCalls::SetSize(MainViewModel* vm)
{
    if (vm && vm->imageDisplayService())
        vm->imageDisplayService()->SetSize();
}

QCoro::Task<void> ServiceCalls::SetSizeAsync(MainViewModel* vm)
{
    if (vm && vm->imageDisplayService()) {
        QCoro::Task<void> run = vm->imageDisplayService()->SetSizeAsync();
        co_await std::move(run);
    }
}

void ServiceCalls::SetTitle(MainViewModel* vm)
{
    if (vm && vm->imageDisplayService())
        vm->imageDisplayService()->SetTitle();
}

// Needs a Gallery() on every non-null view model; only the view model itself is tested.
bool ServiceCalls::IsFullGalleryOpen(MainViewModel* vm)
{
    return vm && vm->Gallery()->IsFullGalleryOpen();
}

void ServiceCalls::StartGalleryLoad(MainViewModel* vm)
{
    if (!vm || !vm->galleryService())
        return;
    // Read before the load starts, so a change of file during the load does not alter the folder
    // asked for.
    const QString folder = vm->Orvixer()->FileInfo().absolutePath();
    core::runContained(
        vm->galleryService()->LoadGallery(folder),
        [](const QString& message) { qCWarning(lcInterface).noquote() << "Gallery load failed:" << message; },
        QStringLiteral("The gallery could not be loaded."));
}

QCoro::Task<void> ServiceCalls::SaveSettingsAsync()
{
    // The result says whether a file was written; a failed save keeps the settings in memory.
    QCoro::Task<bool> save = core::SettingsManager::SaveSettingsAsync();
    co_await std::move(save);
}

QString ServiceCalls::Text(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

} // namespace mervane::ui
