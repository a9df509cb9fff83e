#include "ui/Navigation/SaveImageHandler.h"

#include "core/Config/SettingsManager.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TemporaryCopies.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/SeenFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorofuture.h>

namespace mervane::ui {
namespace {

void savingFailed(MainViewModel* vm)
{
    ErrorHandling::ShowMessage(vm, core::TranslationManager::GetTranslation(QStringLiteral("SavingFileFailed")));
}

} // namespace

QCoro::Task<bool> SaveImageHandler::SaveImageWithPossibleNavigation(MainViewModel* vm, QString sourcePath,
    QString destinationPath, bool replacesCurrent, QString extension, std::optional<std::uint32_t> width,
    std::optional<std::uint32_t> height, std::optional<std::uint32_t> quality, bool optimize)
{
    if (!vm)
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QString source = QDir::cleanPath(QFileInfo(sourcePath).absoluteFilePath());
    core::SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = QDir::cleanPath(QFileInfo(destinationPath).absoluteFilePath());
    request.Width = width;
    request.Height = height;
    request.Quality = quality;
    request.Extension = extension;
    request.Optimize = optimize;
    // Checked on the path the save writes. Never over an unrelated file: on this system "a.jpg" and
    // "A.jpg" are two files.
    const QString destination = core::SaveImageFileHelper::destinationFor(request);
    if (replacesCurrent && source != destination && QFileInfo::exists(destination)) {
        savingFailed(vm);
        co_return false;
    }
    // Never into the program's own temporary folders, which it removes.
    if (core::TemporaryCopies::isTemporaryCopy(destination)) {
        ErrorHandling::ShowMessage(vm, core::TemporaryCopies::temporaryTargetMessage(destination));
        co_return false;
    }
    // A save that takes the place of the file on show (resized in place, converted under a new name)
    // reads it only while it is the file whose picture the user sees.
    if (const QString shown = core::fullPathOf(vm->Orvixer()->FileInfo());
        (replacesCurrent || destination == source) && !shown.isEmpty() && source == QDir::cleanPath(shown)) {
        QCoro::Task<bool> checking = SeenFile::checkAsync(vm, shown);
        if (!co_await std::move(checking) || !alive)
            co_return false;
    }
    QFuture<core::SaveImageResult> saving = core::SaveImageFileHelper::SaveImageCheckedAsync(request);
    const core::SaveImageResult result = co_await saving;
    if (!alive)
        co_return result.Saved;
    if (!result.Saved) {
        // A refusal says why, and so does a full disk; any other failure says that nothing was saved.
        TooltipHelper::ShowTooltipMessageEachTime(alive,
            result.failureMessage(core::TranslationManager::GetTranslation(QStringLiteral("SavingFileFailed"))), false);
        co_return false;
    }
    // The program's temporary copy of a picture of an archive or a download is never put in the
    // trash: the archive keeps the picture, and the copy goes with the program's folder.
    if (replacesCurrent && core::SupportedFiles::extensionOf(source).compare(extension, Qt::CaseInsensitive) != 0
        && source != destination && !core::TemporaryCopies::isTemporaryCopy(source)) {
        if (core::IPlatformSpecificService* platform = alive->PlatformService()) {
            auto deleteTask = platform->DeleteFile(source, true);
            const bool trashed = co_await std::move(deleteTask);
            // Nothing is deleted for good without asking: the old file stays, and the user is told.
            if (!trashed && alive)
                ErrorHandling::ShowMessage(alive, oldFileKeptMessage());
        }
    }
    NavigationManager::RemoveItemFromPreLoader(source);
    NavigationManager::RemoveItemFromPreLoader(destination);
    if (replacesCurrent && alive) {
        auto openTask = NavigationManager::LoadPicFromFile(destination, alive, std::nullopt);
        co_await std::move(openTask);
    }
    co_return true;
}

QString SaveImageHandler::oldFileKeptMessage()
{
    const auto& ui = core::SettingsManager::Settings().UIProperties;
    return ui && ui->UserLanguage.startsWith(u"zh", Qt::CaseInsensitive)
        ? QStringLiteral("新文件已保存；旧文件无法移到回收站，已保留。")
        : QStringLiteral("The new file is saved; the old file could not be moved to the trash and is kept.");
}

} // namespace mervane::ui
