// The save-target decision of the whole program: the save dialog and the questions of the window
// that asks (its SaveTargetHost), over the rules of core::SaveTargetDecision. Without a host for the
// window (no window shown yet) nothing is chosen and nothing is replaced. GUI thread only.
#pragma once

#include "ui/ViewModels/Services/ISaveTargetService.h"

namespace mervane::ui {

class SaveTargetService : public ISaveTargetService
{
public:
    QCoro::Task<std::optional<QString>> ChooseSaveTarget(SaveTargetRequest request) override;
    QCoro::Task<bool> ConfirmReplace(QString path, QString note, QPointer<QObject> context) override;
    QCoro::Task<ReplaceAnswer> AskReplaceOrSaveAs(QString path, QString note, QPointer<QObject> context) override;
    QCoro::Task<bool> ConfirmReplaceOfFormat(
        QString path, QString note, QStringList nameFilters, QPointer<QObject> context) override;
};

} // namespace mervane::ui
