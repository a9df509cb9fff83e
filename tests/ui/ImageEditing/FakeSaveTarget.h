// A save-target service that answers with a path set by the test (none: the user cancelled) and
// keeps every request it was asked.
#pragma once

#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <QList>

namespace mervane::test {

class FakeSaveTarget : public ui::ISaveTargetService
{
public:
    QCoro::Task<std::optional<QString>> ChooseSaveTarget(ui::SaveTargetRequest request) override
    {
        requests.append(request);
        co_return answer;
    }
    QCoro::Task<bool> ConfirmReplace(QString path, QString, QPointer<QObject>) override
    {
        replaceQuestions.append(path);
        co_return agreeToReplace;
    }

    std::optional<QString> answer;
    bool agreeToReplace = false;
    QList<ui::SaveTargetRequest> requests;
    QStringList replaceQuestions;
};

} // namespace mervane::test
