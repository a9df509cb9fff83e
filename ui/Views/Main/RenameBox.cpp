#include "ui/Views/Main/RenameBox.h"

#include "core/Infrastructure/Async.h"
#include "ui/Navigation/SaveImageHandler.h"
#include "ui/ViewModels/ActedOnFile.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/Services/INavigationService.h"
#include "ui/Views/Main/RenameOperation.h"

#include <QFileInfo>
#include <QPointer>

namespace mervane::ui {

namespace {

QCoro::Task<void> renameAsync(QPointer<MainViewModel> vm, QString sourcePath, QString typedName)
{
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    // A named task: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<RenameOutcome> work = core::runOnPool(
        std::stop_token(), [sourcePath, typedName] { return RenameOperation::run(sourcePath, typedName); });
    const RenameOutcome outcome = co_await std::move(work);
    if (!vm)
        co_return;
    // Without the folder watcher nothing else learns of the move: the view follows the file itself,
    // so that the title names it and the next command acts on it, not on whatever takes the old name.
    if (outcome.result == RenameOutcome::Result::Moved && !settings::navigation().IsFileWatcherEnabled
        && vm->Orvixer()->FileInfo().absoluteFilePath() == QFileInfo(sourcePath).absoluteFilePath()) {
        if (INavigationService* navigation = vm->navigationService()) {
            QCoro::Task<void> showing = navigation->LoadPicFromFile(outcome.newPath);
            co_await std::move(showing);
            if (!vm)
                co_return;
        }
    }
    if (outcome.result == RenameOutcome::Result::Convert) {
        // Written by the safe writer; the old file goes to the trash and the new one is shown.
        QCoro::Task<bool> converting = SaveImageHandler::SaveImageWithPossibleNavigation(
            vm, sourcePath, outcome.newPath, true, outcome.extension);
        co_await std::move(converting);
        if (!vm)
            co_return;
    }
    vm->MainWindow()->setIsLoadingIndicatorShown(false);
    // A refusal is said each time, also when it repeats the last message.
    if (outcome.result == RenameOutcome::Result::Refused)
        TooltipHelper::ShowTooltipMessageEachTime(vm, outcome.message, true);
    else if (!outcome.message.isEmpty())
        TooltipHelper::ShowTooltipMessage(vm, outcome.message, true);
}

} // namespace

QString RenameBox::pathOf(MainViewModel* vm)
{
    return ActedOnFile::path(vm);
}

QString RenameBox::fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

int RenameBox::stemLength(const QString& fileName)
{
    return static_cast<int>(RenameDecision::stemLength(fileName));
}

void RenameBox::rename(MainViewModel* vm, const QString& sourcePath, const QString& typedName)
{
    if (!vm || sourcePath.isEmpty())
        return;
    core::runContained(renameAsync(vm, sourcePath, typedName), {}, QString());
}

} // namespace mervane::ui
