/*
 * Turns the check states of the groups' rows into a flat list of changes and carries them out one
 * at a time. walkSelection copies what it needs into plain values, SetFileAssociations passes that
 * list on, and HandleDirectAssociations awaits one FileAssociationManager call after another.
 * Failures are collected in one flag, so a later change still gets its turn.
 */
#include "core/FileAssociations/FileAssociationProcessor.h"

#include "core/FileAssociations/FileAssociationManager.h"

#include <QLoggingCategory>
#include <QRegularExpression>

// Messages below critical are off by default, so the debug line about a failed change shows only
// when logging rules turn the category on.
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
                // ".cr2, .cr3, .crw" is cut at each comma and each space; SkipEmptyParts drops the
                // empty pieces between them, leaving three changes that share one description.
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
    // The list holds copies, so rows edited or deleted during the awaits below cannot affect this
    // run.
    std::vector<Change> changes = walkSelection(groups);
    co_return co_await HandleDirectAssociations(std::move(changes));
}

QCoro::Task<bool> FileAssociationProcessor::HandleDirectAssociations(std::vector<Change> changes)
{
    // Tested before the service, so a selection with nothing to apply succeeds even when no
    // service is set.
    if (changes.empty())
        co_return true;
    if (!FileAssociationManager::service())
        co_return false;
    bool allDone = true;
    for (const Change& change : changes) {
        try {
            // Named: GCC 12 destroys temporaries of a co_await expression twice.
            if (change.associate) {
                QCoro::Task<bool> associating
                    = FileAssociationManager::AssociateFile(change.extension, change.description);
                if (!co_await std::move(associating))
                    allDone = false;
            } else {
                // Not this program's type: nothing to remove, which is no failure.
                QCoro::Task<bool> asking = FileAssociationManager::IsFileAssociated(change.extension);
                if (co_await std::move(asking)) {
                    QCoro::Task<bool> removing = FileAssociationManager::UnassociateFile(change.extension);
                    if (!co_await std::move(removing))
                        allDone = false;
                }
            }
        } catch (const std::exception& error) {
            qCDebug(lcAssociations) << change.extension << "failed:" << error.what();
            allDone = false;
        }
    }
    co_return allDone;
}

} // namespace mervane::core
