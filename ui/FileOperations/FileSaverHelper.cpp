#include "ui/FileOperations/FileSaverHelper.h"

#include "core/FileHandling/TemporaryCopies.h"
#include "core/FileHandling/WriteFailure.h"
#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Saving/SaveTargetDecision.h"
#include "core/Saving/SourceFrames.h"
#include "ui/Effects/EffectsRendering.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/ImageViewing/RotationNavigation.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/SeenFile.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorofuture.h>

namespace mervane::ui {

namespace {

QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

core::SaveImageRequest requestFor(const QString& source, const QString& destination, MainViewModel* vm)
{
    core::SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = destination;
    if (const QString extension = extensionOf(destination); !extension.isEmpty())
        request.Extension = extension;
    request.RotationAngle = vm->Orvixer()->RotationAngle();
    request.Mirror = vm->Orvixer()->ScaleX() == -1;
    return request;
}

} // namespace

QCoro::Task<bool> FileSaverHelper::SaveFileAsync(QString source, QString destination, MainViewModel* vm)
{
    if (!vm || destination.trimmed().isEmpty())
        co_return false;
    // A format the program cannot write is said so; nothing is written under that name.
    if (!core::SaveTargetDecision::canWriteImageExtension(extensionOf(destination))) {
        TooltipHelper::ShowTooltipMessage(vm,
            core::SaveTargetDecision::messageFor(
                core::SaveTargetProblem::UnwritableExtension, QFileInfo(destination).fileName()),
            false);
        co_return false;
    }
    // An adjusted preview of this file on show: the file adjusted at full size, upright, with its
    // metadata.
    if (EffectsRendering::adjustmentsOf(vm)
        && core::fullPathOf(QFileInfo(source)) == core::fullPathOf(vm->Orvixer()->FileInfo())) {
        QCoro::Task<bool> savingAdjusted = EffectsRendering::SaveAsync(source, destination, vm);
        co_return co_await std::move(savingAdjusted);
    }
    QPointer<MainViewModel> alive(vm);
    // Written over the file on show: only while it is the file whose picture the user sees.
    if (const QString shown = core::fullPathOf(vm->Orvixer()->FileInfo());
        !shown.isEmpty() && core::fullPathOf(QFileInfo(destination)) == shown) {
        QCoro::Task<bool> checking = SeenFile::checkAsync(vm, shown);
        if (!co_await std::move(checking) || !alive)
            co_return false;
    }
    bool ok = false;
    QString refusal;
    core::WriteProblem problem = core::WriteProblem::None;
    if (!savesFromBitmap(source, alive)) {
        const core::SaveImageRequest request = requestFor(source, destination, alive);
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QFuture<core::SaveImageResult> saving = core::SaveImageFileHelper::SaveImageCheckedAsync(request);
        const core::SaveImageResult result = co_await saving;
        ok = result.Saved;
        refusal = result.Refusal;
        problem = result.Problem;
    } else {
        QCoro::Task<QImage> picture = UpdateImage::FullPictureAsync(alive);
        const QImage image = co_await std::move(picture);
        if (alive && !image.isNull()) {
            // The picture on show, in the destination's format with the view's rotation, by the
            // safe writer straight from memory: nothing is staged beside the destination.
            core::SaveImageRequest request = requestFor(QString(), destination, alive);
            request.SourcePicture = image;
            request.Mirror = false;
            request.Quality = 100;
            QFuture<core::SaveImageResult> converting = core::SaveImageFileHelper::SaveImageCheckedAsync(request);
            const core::SaveImageResult result = co_await converting;
            ok = result.Saved;
            refusal = result.Refusal;
            problem = result.Problem;
        }
    }
    // Each failed save says so, the same failure again too.
    if (!ok && alive)
        TooltipHelper::ShowTooltipMessageEachTime(alive,
            refusal.isEmpty() ? core::WriteFailure::messageOr(problem, ServiceCalls::Text("SavingFileFailed"))
                              : refusal,
            false);
    co_return ok;
}

bool FileSaverHelper::savesFromBitmap(const QString& source, MainViewModel* vm)
{
    return vm->Orvixer()->EffectConfig().isValid() || source.trimmed().isEmpty() || !QFileInfo(source).isFile();
}

QCoro::Task<bool> FileSaverHelper::SaveCurrentFile(MainViewModel* vm)
{
    if (!vm)
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QFileInfo file = vm->Orvixer()->FileInfo();
    // A picture without a file of its own, or one whose file is the program's temporary copy (from
    // an archive, a download): saved under a name the user chooses in a folder of the user's.
    if (file.filePath().isEmpty() || core::TemporaryCopies::isTemporaryCopy(file.absoluteFilePath())) {
        QCoro::Task<bool> savingAs = SaveFileAs(vm);
        co_return co_await std::move(savingAs);
    }
    const QString path = file.absoluteFilePath();
    // The user's own "save this file": no question, except where the file would lose frames or
    // pages; a read-only file, or one that is no regular file, is never replaced.
    const core::SaveTargetDecision target = core::SaveTargetDecision::decide(path);
    if (target.Verdict == core::SaveTargetVerdict::Refused && QFileInfo::exists(path)) {
        // Said again each time it is asked again.
        TooltipHelper::ShowTooltipMessageEachTime(
            vm, core::SaveTargetDecision::messageFor(target.Problem, file.fileName()), false);
        co_return false;
    }
    // An adjusted preview: the file's own pixels would change, so the user is asked first.
    if (EffectsRendering::adjustmentsOf(vm)) {
        QCoro::Task<bool> savingAdjusted = EffectsRendering::SaveOverAsync(vm, nullptr);
        co_return co_await std::move(savingAdjusted);
    }
    const bool fromBitmap = savesFromBitmap(path, vm);
    QCoro::Task<int> counting = core::runOnPool({}, [path] { return core::SourceFrames::count(path); });
    const int frames = co_await std::move(counting);
    if (!alive)
        co_return false;
    if (frames > 1 && (fromBitmap || !core::SourceFrames::canHoldFrames(extensionOf(path)))) {
        ISaveTargetService* service = alive->saveTargetService();
        if (!service)
            co_return false;
        const QString note = core::SaveTargetDecision::framesLostNote(core::SourceFrames::isPaged(path));
        QCoro::Task<ISaveTargetService::ReplaceAnswer> asking = service->AskReplaceOrSaveAs(path, note, nullptr);
        const ISaveTargetService::ReplaceAnswer answer = co_await std::move(asking);
        if (!alive || answer == ISaveTargetService::ReplaceAnswer::Cancel)
            co_return false;
        if (answer == ISaveTargetService::ReplaceAnswer::SaveAs) {
            QCoro::Task<bool> savingAs = SaveFileAs(alive);
            co_return co_await std::move(savingAs);
        }
    }
    const bool turned = alive->Orvixer()->RotationAngle() != 0 || alive->Orvixer()->ScaleX() == -1;
    QCoro::Task<bool> saving = SaveFileAsync(path, path, alive);
    if (!co_await std::move(saving) || !alive)
        co_return false;
    // The turn now lies in the file: what is shown is the file as saved, unturned.
    if (turned)
        RotationNavigation::ResetTurn(alive);
    NavigationManager::RemoveItemFromPreLoader(path);
    QCoro::Task<void> reloading = NavigationManager::QuickReload();
    co_await std::move(reloading);
    co_return true;
}

QCoro::Task<bool> FileSaverHelper::SaveFileAs(MainViewModel* vm)
{
    if (!vm)
        co_return false;
    QPointer<MainViewModel> alive(vm);
    ISaveTargetService* service = vm->saveTargetService();
    if (!service)
        co_return false;
    const QFileInfo file = vm->Orvixer()->FileInfo();
    const QString source = file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
    SaveTargetRequest request;
    // Without a file, a made-up name that names nothing: the shown picture is written.
    request.suggestedPath = source.isEmpty() ? FilePicker::GetSuggestedFileName(QString()) : source;
    request.title = FilePicker::title("SaveAs");
    QCoro::Task<std::optional<QString>> picking = service->ChooseSaveTarget(request);
    const std::optional<QString> destination = co_await std::move(picking);
    if (!destination || !alive)
        co_return false;
    QCoro::Task<bool> saving = SaveFileAsync(source, *destination, alive);
    const bool ok = co_await std::move(saving);
    if (ok && !source.isEmpty())
        NavigationManager::RemoveItemFromPreLoader(source);
    // Saved over the shown file: the window shows what was written.
    if (ok && alive && !source.isEmpty() && QFileInfo(*destination).absoluteFilePath() == source) {
        if (alive->Orvixer()->RotationAngle() != 0 || alive->Orvixer()->ScaleX() == -1)
            RotationNavigation::ResetTurn(alive);
        QCoro::Task<void> reloading = NavigationManager::QuickReload();
        co_await std::move(reloading);
    }
    co_return ok;
}

} // namespace mervane::ui
