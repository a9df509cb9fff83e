#include "core/FileAssociations/FileAssociationProcessor.h"

#include "core/FileAssociations/FileAssociationManager.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcAssociations, "mervane.associations", QtCriticalMsg)

namespace mervane::core {

std::vector<FileAssociationProcessor::Change> FileAssociationProcessor::walkSelection(
    const QList<FileTypeGroup*>& groups)
{
    static const QRegularExpression separators(QStringLiteral("[, ]"));
    std::vector<Change> changes;
    for (const FileTypeGroup* group : groups) {
        if (!group)
            continue;
        for (const FileTypeItem* item : group->FileTypes()) {
            const std::optional<bool> selection = item->selection();
            if (!selection)
                continue;
            for (const QString& text : item->Extensions()) {
                for (QString extension : text.split(separators, Qt::SkipEmptyParts)) {
                    extension = extension.trimmed();
                    if (extension.isEmpty())
                        continue;
                    if (!extension.startsWith(QLatin1Char('.')))
                        extension.prepend(QLatin1Char('.'));
                    changes.push_back({ extension, item->Description(), *selection });
                }
            }
        }
    }
    return changes;
}

QCoro::Task<bool> FileAssociationProcessor::SetFileAssociations(QList<FileTypeGroup*> groups)
{
    std::vector<Change> changes = walkSelection(groups);
    co_return co_await HandleDirectAssociations(std::move(changes));
}

QCoro::Task<bool> FileAssociationProcessor::HandleDirectAssociations(std::vector<Change> changes)
{
    if (changes.empty())
        co_return true;
    if (!FileAssociationManager::service())
        co_return false;
    bool allDone = true;
    for (const Change& change : changes) {
        try {
            if (change.associate) {
                if (!co_await FileAssociationManager::AssociateFile(change.extension, change.description))
                    allDone = false;
            } else {
                // Not this program's type: nothing to remove, which is no failure.
                if (co_await FileAssociationManager::IsFileAssociated(change.extension)
                    && !co_await FileAssociationManager::UnassociateFile(change.extension))
                    allDone = false;
            }
        } catch (const std::exception& error) {
            qCDebug(lcAssociations) << change.extension << "failed:" << error.what();
            allDone = false;
        }
    }
    co_return allDone;
}

} // namespace mervane::core
