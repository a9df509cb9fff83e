#include "ui/Navigation/ImageOptimizer.h"

#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Saving/SaveTargetDecision.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorofuture.h>

namespace mervane::ui {

QCoro::Task<void> ImageOptimizer::OptimizeImageAsync(MainViewModel* vm)
{
    if (!NavigationManager::CanNavigate(vm))
        co_return;
    QPointer<MainViewModel> alive(vm);
    // A read-only file (or one in a read-only folder) is never replaced by its optimised copy.
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    if (const core::SaveTargetDecision target = core::SaveTargetDecision::decide(path);
        target.Problem == core::SaveTargetProblem::ReadOnlyFile
        || target.Problem == core::SaveTargetProblem::ReadOnlyFolder) {
        ErrorHandling::ShowMessage(
            vm, core::SaveTargetDecision::messageFor(target.Problem, QFileInfo(path).fileName()));
        co_return;
    }
    vm->MainWindow()->setIsLoadingIndicatorShown(true);
    try {
        core::SaveImageRequest request;
        request.SourcePath = core::fullPathOf(vm->Orvixer()->FileInfo());
        request.DestinationPath = request.SourcePath;
        request.Optimize = true;
        QFuture<bool> saving = core::SaveImageFileHelper::SaveImageAsync(request);
        const bool saved = co_await saving;
        if (!alive)
            co_return;
        if (saved) {
            auto reloadTask = NavigationManager::QuickReload();
            co_await std::move(reloadTask);
        } else {
            ErrorHandling::ShowMessage(
                alive, core::TranslationManager::GetTranslation(QStringLiteral("SavingFileFailed")));
        }
    } catch (const std::exception& error) {
        qCDebug(lcNavigation) << "optimising failed:" << error.what();
    }
    if (!alive)
        co_return;
    TitleManager::SetTitle(alive);
    alive->MainWindow()->setIsLoadingIndicatorShown(false);
}

} // namespace mervane::ui
