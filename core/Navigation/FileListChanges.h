// Changes on disk to the folder behind an image list, gathered over a short while and applied to the
// list in one step: one listing for any number of created and renamed files, deletions removed
// without a listing, and the shown file found again in the new list (or, when it is gone, its
// neighbour chosen to take its place). Folding an event costs the same however many are gathered:
// a folder where thousands of files come and go each second never stalls the thread that folds.
#pragma once

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::core {

class FileListChanges
{
public:
    // Full paths, as the folder watcher reports them. Events for the same file fold together: a
    // file created and deleted again is no change, a rename of a file created in the same batch is
    // a creation under the new name, renames in a row are one rename.
    void fileCreated(const QString& path);
    void fileDeleted(const QString& path);
    void fileRenamed(const QString& oldPath, const QString& newPath);
    // A file was written anew in place (its name stays): what was decoded of it is stale. Nothing for
    // a file created, deleted or renamed in the same batch beyond what those say.
    void fileChanged(const QString& path);
    // The watcher lost events: the folder must be listed again.
    void invalidate() { m_invalidated = true; }

    bool isEmpty() const;
    // True when the new list can only come from listing the folder again (files appeared or changed
    // their names); deletions and changed contents alone are applied to the list as it is.
    bool needsListing() const;

    // In no particular order.
    QStringList created() const { return QStringList(m_created.begin(), m_created.end()); }
    QStringList deleted() const { return QStringList(m_deleted.begin(), m_deleted.end()); }
    // Files written anew in place, by their paths after the batch's renames.
    QStringList changed() const { return QStringList(m_changed.begin(), m_changed.end()); }
    // Path before the batch and path after it.
    QList<QPair<QString, QString>> renamed() const;

    // Where a path ends up after the renames of this batch (the path itself when not renamed).
    QString renamedPath(const QString& path) const { return m_renamedTo.value(path, path); }
    bool wasDeleted(const QString& path) const { return m_deleted.contains(path); }

private:
    // A file renamed in this batch is replaced by another one renamed onto its name: it is gone.
    void dropRenameOnto(const QString& path);

    QSet<QString> m_created;
    QSet<QString> m_deleted;
    QSet<QString> m_changed;
    // Renamed files, both ways: the path before the batch to the path now, and back.
    QHash<QString, QString> m_renamedTo;
    QHash<QString, QString> m_originalOf;
    bool m_invalidated = false;
};

struct FileListUpdate
{
    QList<QFileInfo> List;
    // The shown file's full path after renames; empty when nothing is shown from the list.
    QString ShownPath;
    // Where the shown file now stands; -1 when it is not in the new list.
    int ShownIndex = -1;
    // The shown file is gone: the index of the file to show in its place, or none when the list is
    // now empty.
    bool ShownFileGone = false;
    std::optional<int> Replacement;
};

class FileListUpdater
{
public:
    struct Options
    {
        bool NavigateBackwardsWhenDeleting = true;
        bool Looping = false;
    };

    // Applies the changes to oldList. newListing is the folder's fresh listing when the changes
    // needed one (an empty listing counts as a failed one: the old list minus the deleted files is
    // kept). shownPath is the full path of the file on screen; when it was not in the old list, nothing
    // takes its place.
    static FileListUpdate apply(const QList<QFileInfo>& oldList, const QString& shownPath,
        const FileListChanges& changes, const std::optional<QList<QFileInfo>>& newListing, Options options);

    // The first index of the file with this full path, -1 when absent.
    static int indexOf(const QList<QFileInfo>& list, const QString& fullPath);
};

} // namespace mervane::core
