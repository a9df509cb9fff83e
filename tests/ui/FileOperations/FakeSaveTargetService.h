// A save-target service for tests: answers from fixed values and records what it was asked.
#pragma once

#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QStringList>

namespace mervane::test {

// The answers are plain fields that a test sets before the call, and the defaults refuse: no
// chosen path, no agreement, Cancel. The three replace questions share the asked and notes lists,
// so a test sees that a question came and for which path, but not which of the three it was.
class FakeSaveTargetService : public ui::ISaveTargetService
{
public:
    QCoro::Task<std::optional<QString>> ChooseSaveTarget(ui::SaveTargetRequest request) override
    {
        requests.append(request);
        // This local hides the member of the same name, which is a ReplaceAnswer and belongs to
        // AskReplaceOrSaveAs.
        const std::optional<QString> answer = chosen;
        co_return answer;
    }
    QCoro::Task<bool> ConfirmReplace(QString path, QString note, QPointer<QObject>) override
    {
        asked.append(path);
        notes.append(note);
        co_return agree;
    }
    QCoro::Task<ReplaceAnswer> AskReplaceOrSaveAs(QString path, QString note, QPointer<QObject>) override
    {
        asked.append(path);
        notes.append(note);
        co_return answer;
    }
    QCoro::Task<bool> ConfirmReplaceOfFormat(QString path, QString note, QStringList, QPointer<QObject>) override
    {
        asked.append(path);
        notes.append(note);
        co_return agree;
    }

    // What the dialog answers, and the questions.
    std::optional<QString> chosen;
    bool agree = false;
    ReplaceAnswer answer = ReplaceAnswer::Cancel;
    QList<ui::SaveTargetRequest> requests;
    QStringList asked;
    QStringList notes;
};

} // namespace mervane::test
