#include "ui/FileOperations/FileManager.h"

#include "core/Platform/IPlatformSpecificService.h"
#include "ui/FileOperations/DeleteConfirmation.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TemporaryCopyRefusal.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QFileInfo>
#include <QPointer>

namespace mervane::ui {

namespace {

bool fileStillThere(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString FileManager::DeletedMessage(bool recycle, const QString& path)
{
    return ServiceCalls::Text(recycle ? "SentFileToRecycleBin" : "DeletedFile") + QStringLiteral("\r\n")
        + QFileInfo(path).fileName();
}

QCoro::Task<void> FileManager::DeleteFileWithOptionalDialog(bool recycle, QString path, MainViewModel* vm)
{
    if (!vm || path.trimmed().isEmpty())
        co_return;
    // The archive or the web page keeps the picture: its temporary copy is not sent to the trash.
    if (TemporaryCopyRefusal::refuses(vm, path))
        co_return;
    const bool ask
        = recycle ? settings::ui().ShowRecycleConfirmation : settings::ui().ShowPermanentDeletionConfirmation;
    if (ask) {
        DeleteConfirmation::instance().ask(vm, path, recycle);
        co_return;
    }
    QCoro::Task<bool> deleting = DeleteAndReport(recycle, path, vm);
    co_await std::move(deleting);
}

QCoro::Task<bool> FileManager::DeleteAndReport(bool recycle, QString path, MainViewModel* vm)
{
    core::IPlatformSpecificService* platform = vm ? vm->PlatformService() : nullptr;
    if (!platform || path.trimmed().isEmpty() || TemporaryCopyRefusal::refuses(vm, path))
        co_return false;
    // Gone since the user asked: nothing to delete and nothing to say.
    if (!fileStillThere(path))
        co_return true;
    QPointer<MainViewModel> alive(vm);
    QCoro::Task<bool> deleting = platform->DeleteFile(path, recycle);
    const bool ok = co_await std::move(deleting);
    if (!alive)
        co_return ok;
    if (ok) {
        TooltipHelper::ShowTooltipMessage(alive, DeletedMessage(recycle, path), false);
        co_return true;
    }
    // A file that vanished meanwhile is gone as asked: no message.
    if (!fileStillThere(path))
        co_return true;
    // A file that could not reach a trash (its folder can be written, so the trash is what is
    // missing) is never deleted for good without asking.
    if (recycle && QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
        DeleteConfirmation::instance().ask(alive, path, false);
        co_return false;
    }
    TooltipHelper::ShowTooltipMessage(alive, ServiceCalls::Text("UnexpectedError"), true);
    co_return false;
}

} // namespace mervane::ui
