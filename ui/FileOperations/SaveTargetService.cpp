#include "ui/FileOperations/SaveTargetService.h"

#include "core/FileHandling/TemporaryCopies.h"
#include "core/Saving/SaveTargetDecision.h"
#include "ui/FileOperations/SaveDialogController.h"

namespace mervane::ui {
namespace {

using DialogOutcome = SaveDialogController::Outcome;

QCoro::Task<DialogOutcome> askInWindow(
    QString path, QString note, QStringList writableExtensions, QPointer<QObject> context, bool saveAs)
{
    QPointer<SaveDialogController> host = SaveDialogController::hostFor(context);
    if (!host || host->isBusy())
        co_return DialogOutcome::Cancelled;
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<DialogOutcome> asking = host->confirm(path, note, writableExtensions, saveAs);
    co_return co_await std::move(asking);
}

} // namespace

QCoro::Task<std::optional<QString>> SaveTargetService::ChooseSaveTarget(SaveTargetRequest request)
{
    QPointer<SaveDialogController> host = SaveDialogController::hostFor(request.context);
    if (!host || host->isBusy())
        co_return std::nullopt;
    // A picture of an archive or a download is offered a lasting folder, not the program's own.
    QCoro::Task<std::optional<QString>> choosing = host->choose(
        core::TemporaryCopies::lastingPlaceFor(request.suggestedPath), request.title, request.nameFilters);
    const std::optional<QString> chosen = co_await std::move(choosing);
    if (!chosen)
        co_return std::nullopt;
    // The dialog checked the target; a file that appeared or changed meanwhile is checked again
    // (no question for it: the user just chose that name, and the safe writer keeps a file that
    // changes until the commit).
    const core::SaveTargetDecision decision
        = core::SaveTargetDecision::decide(*chosen, core::SaveTargetDecision::extensionsOfFilters(request.nameFilters));
    if (decision.Verdict == core::SaveTargetVerdict::Refused)
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<bool> SaveTargetService::ConfirmReplace(QString path, QString note, QPointer<QObject> context)
{
    QCoro::Task<DialogOutcome> asking = askInWindow(path, note, {}, context, false);
    co_return co_await std::move(asking) == DialogOutcome::Agreed;
}

QCoro::Task<ISaveTargetService::ReplaceAnswer> SaveTargetService::AskReplaceOrSaveAs(
    QString path, QString note, QPointer<QObject> context)
{
    QCoro::Task<DialogOutcome> asking = askInWindow(path, note, {}, context, true);
    switch (co_await std::move(asking)) {
    case DialogOutcome::Agreed:
        co_return ReplaceAnswer::Replace;
    case DialogOutcome::SaveAs:
        co_return ReplaceAnswer::SaveAs;
    case DialogOutcome::Cancelled:
        break;
    }
    co_return ReplaceAnswer::Cancel;
}

QCoro::Task<bool> SaveTargetService::ConfirmReplaceOfFormat(
    QString path, QString note, QStringList nameFilters, QPointer<QObject> context)
{
    QCoro::Task<DialogOutcome> asking
        = askInWindow(path, note, core::SaveTargetDecision::extensionsOfFilters(nameFilters), context, false);
    co_return co_await std::move(asking) == DialogOutcome::Agreed;
}

} // namespace mervane::ui
