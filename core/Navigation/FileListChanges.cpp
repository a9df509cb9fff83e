#include "core/Navigation/FileListChanges.h"

#include "core/Navigation/FilePaths.h"

#include <QSet>

namespace mervane::core {

void FileListChanges::fileCreated(const QString& path)
{
    // Deleted and created again in one batch: it changed, and the listing will show it.
    m_deleted.remove(path);
    m_changed.remove(path);
    m_created.insert(path);
}

void FileListChanges::fileChanged(const QString& path)
{
    // A file created in this batch is new anyway; one renamed here is changed under its new name.
    if (!m_created.contains(path) && !m_deleted.contains(path))
        m_changed.insert(path);
}

void FileListChanges::fileDeleted(const QString& path)
{
    m_changed.remove(path);
    if (m_created.remove(path))
        return; // appeared and went again within the batch
    // A renamed file that is deleted under its new name is a deletion under its old name.
    if (const auto renamed = m_originalOf.constFind(path); renamed != m_originalOf.constEnd()) {
        const QString original = renamed.value();
        m_originalOf.erase(renamed);
        m_renamedTo.remove(original);
        m_deleted.insert(original);
        return;
    }
    m_deleted.insert(path);
}

void FileListChanges::fileRenamed(const QString& oldPath, const QString& newPath)
{
    if (oldPath == newPath)
        return;
    // A change goes with the file to its new name; what had that name before is replaced.
    if (m_changed.remove(oldPath))
        m_changed.insert(newPath);
    else
        m_changed.remove(newPath);
    if (m_created.remove(oldPath)) {
        fileCreated(newPath);
        return;
    }
    // Whatever had the new name before (deleted, created or renamed there) is replaced.
    m_deleted.remove(newPath);
    m_created.remove(newPath);
    dropRenameOnto(newPath);
    QString original = oldPath;
    if (const auto renamed = m_originalOf.constFind(oldPath); renamed != m_originalOf.constEnd()) {
        // Renames in a row are one rename, and a rename back is none.
        original = renamed.value();
        m_originalOf.erase(renamed);
        m_renamedTo.remove(original);
        if (original == newPath)
            return;
    }
    m_renamedTo.insert(original, newPath);
    m_originalOf.insert(newPath, original);
}

void FileListChanges::dropRenameOnto(const QString& path)
{
    const auto renamed = m_originalOf.constFind(path);
    if (renamed == m_originalOf.constEnd())
        return;
    const QString original = renamed.value();
    m_originalOf.erase(renamed);
    m_renamedTo.remove(original);
    m_deleted.insert(original);
}

QList<QPair<QString, QString>> FileListChanges::renamed() const
{
    QList<QPair<QString, QString>> renames;
    renames.reserve(m_renamedTo.size());
    for (auto it = m_renamedTo.constBegin(); it != m_renamedTo.constEnd(); ++it)
        renames.append({ it.key(), it.value() });
    return renames;
}

bool FileListChanges::isEmpty() const
{
    return m_created.isEmpty() && m_deleted.isEmpty() && m_renamedTo.isEmpty() && m_changed.isEmpty() && !m_invalidated;
}

bool FileListChanges::needsListing() const
{
    return m_invalidated || !m_created.isEmpty() || !m_renamedTo.isEmpty();
}

int FileListUpdater::indexOf(const QList<QFileInfo>& list, const QString& fullPath)
{
    if (fullPath.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i) {
        if (fullPathOf(list.at(i)) == fullPath)
            return i;
    }
    return -1;
}

FileListUpdate FileListUpdater::apply(const QList<QFileInfo>& oldList, const QString& shownPath,
    const FileListChanges& changes, const std::optional<QList<QFileInfo>>& newListing, Options options)
{
    FileListUpdate update;
    if (newListing && !newListing->isEmpty()) {
        update.List = *newListing;
    } else {
        const QStringList deleted = changes.deleted();
        const QSet<QString> gone(deleted.begin(), deleted.end());
        for (const QFileInfo& file : oldList) {
            if (!gone.contains(fullPathOf(file)))
                update.List.append(file);
        }
    }

    const int oldIndex = indexOf(oldList, shownPath);
    update.ShownPath = changes.renamedPath(shownPath);
    update.ShownIndex = indexOf(update.List, update.ShownPath);
    if (update.ShownIndex >= 0 || oldIndex < 0)
        return update; // still there, or it never was part of the list

    // The shown file is gone: the nearest surviving neighbour in the direction the settings choose.
    update.ShownFileGone = true;
    const int n = static_cast<int>(update.List.size());
    if (n == 0)
        return update;
    QSet<QString> survivors;
    for (const QFileInfo& file : update.List)
        survivors.insert(fullPathOf(file));
    const auto survivorAt = [&](int oldPosition) -> std::optional<int> {
        const QString path = changes.renamedPath(fullPathOf(oldList.at(oldPosition)));
        if (!survivors.contains(path))
            return std::nullopt;
        return indexOf(update.List, path);
    };
    std::optional<int> found;
    if (options.NavigateBackwardsWhenDeleting) {
        for (int i = oldIndex - 1; i >= 0 && !found; --i)
            found = survivorAt(i);
        // Before the first: the last file when looping, else the new first one.
        update.Replacement = found ? *found : (options.Looping ? n - 1 : 0);
    } else {
        for (int i = oldIndex + 1; i < oldList.size() && !found; ++i)
            found = survivorAt(i);
        // Past the end: the first file when looping, else the new last one.
        update.Replacement = found ? *found : (options.Looping ? 0 : n - 1);
    }
    return update;
}

} // namespace mervane::core
