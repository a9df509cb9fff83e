#include "ui/Navigation/ImageOptimizer.h"

#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/ProgramClosing.h"
#include "core/Navigation/FilePaths.h"
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "core/Saving/SaveTargetDecision.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/TemporaryCopyRefusal.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/SeenFile.h"

#include <QFileInfo>
#include <QPointer>

namespace mervane::ui {

QCoro::Task<void> ImageOptimizer::OptimizeImageAsync(MainViewModel* vm)
{
    if (!NavigationManager::CanNavigate(vm))
        co_return;
    QPointer<MainViewModel> alive(vm);
    // A read-only file (or one in a read-only folder) is never replaced by its optimised copy.
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    // Nor is a picture of an archive or a download: its file is the program's temporary copy.
    if (TemporaryCopyRefusal::refuses(vm, path))
        co_return;
    if (const core::SaveTargetDecision target = core::SaveTargetDecision::decide(path);
        target.Problem == core::SaveTargetProblem::ReadOnlyFile
        || target.Problem == core::SaveTargetProblem::ReadOnlyFolder) {
        ErrorHandling::ShowMessage(
            vm, core::SaveTargetDecision::messageFor(target.Problem, QFileInfo(path).fileName()));
        co_return;
    }
    // Nor a file that is no longer the one whose picture the user sees.
    QCoro::Task<bool> checking = SeenFile::checkAsync(vm, path);
    if (!co_await std::move(checking) || !alive)
        co_return;
    alive->MainWindow()->setIsLoadingIndicatorShown(true);
    try {
        // Only a smaller file is written back; one that is not is left exactly as it was. Closing the
        // program stops it: the file stays as it was, and nothing keeps the process running.
        QCoro::Task<core::FileOptimizeResult> optimising = core::runOnPool(core::ProgramClosing::token(),
            [path](std::stop_token stop) { return core::FileOptimizer::optimize(path, stop); });
        const core::FileOptimizeResult result = co_await std::move(optimising);
        if (!alive)
            co_return;
        if (result.Outcome == core::FileOptimizeOutcome::Optimised) {
            NavigationManager::RemoveItemFromPreLoader(path);
            auto reloadTask = NavigationManager::QuickReload();
            co_await std::move(reloadTask);
        }
        // Each run says what came of it, the same outcome again too.
        if (alive && !result.message().isEmpty())
            TooltipHelper::ShowTooltipMessageEachTime(alive, result.message(), false);
    } catch (const std::exception& error) {
        qCDebug(lcNavigation) << "optimising failed:" << error.what();
    }
    if (!alive)
        co_return;
    TitleManager::SetTitle(alive);
    alive->MainWindow()->setIsLoadingIndicatorShown(false);
}

} // namespace mervane::ui
