// Which folder or archive comes next when the viewer moves beyond the current folder: neighbouring
// folders on disk, neighbouring folders inside a list that spans subfolders, and the archives of a
// folder. Plain synchronous workers: run them off the GUI thread. Names are ordered by the desktop's
// natural order and the ends wrap around.
#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

namespace mervane::core {

class FolderNavigation
{
public:
    // The images of one folder, listed and sorted as the viewer lists folders.
    using FolderLister = std::function<QList<QFileInfo>(const QString& folder)>;
    // The desktop's natural name order: negative, zero or positive.
    using NameCompare = std::function<int(const QString& a, const QString& b)>;

    // The folder whose subfolders are searched: the parent of StartUpDirectory when that is set,
    // else the parent of the current folder. None when that parent would be the file system's root
    // (or there is none): the whole disk is never walked.
    static std::optional<QString> navigationRoot(const QString& currentFolder, const QString& startUpDirectory);

    // Every folder below root, at every depth (root itself not included), in no particular order.
    // Links to folders are not followed and folders that cannot be read are skipped. Stops early,
    // with what it found, when stop is requested.
    static QStringList foldersBelow(const QString& root, std::stop_token stop = {});

    // Sorts the folders and steps from the current one (or, from the ends, from before the first for
    // next and after the last for previous) one folder at a time, wrapping around, until a folder
    // whose listing holds an image; the current folder itself comes last. None when the current
    // folder is not among them or no folder holds an image.
    static std::optional<QList<QFileInfo>> NextDirectoryInCurrentDirectories(QStringList folders,
        const QString& currentFolder, bool fromTheEnds, bool next, const NameCompare& compare, const FolderLister& list,
        std::stop_token stop = {});

    // The listing of the neighbouring folder with images below the navigation root; none when there
    // is no root, fewer than two folders below it or no folder with images. Folders inside
    // `excludedTree` (the program's own extraction folder) are never candidates.
    static std::optional<QList<QFileInfo>> GetNextFolderFileList(bool next, const QString& currentFolder,
        const QString& startUpDirectory, const NameCompare& compare, const FolderLister& list,
        std::stop_token stop = {}, const QString& excludedTree = {});

    // Inside a list that spans several folders: the index of the first file of the next or previous
    // folder, in the order the folders first appear in the list, wrapping around. None when the list
    // spans fewer than two folders or the current folder is not in it (the caller then looks on disk).
    static std::optional<int> firstIndexOfNeighbouringFolder(
        const QList<QFileInfo>& list, const QString& currentFolder, bool next);

    // The archives directly inside the folder, sorted; empty when the folder cannot be read.
    static QStringList GetArchivesInDirectory(const QString& folder, const NameCompare& compare);

    // The archive to open from a sorted list: next or previous of the current one (compared without
    // regard to letter case, wrapping around), the first one when the current one is not listed; with
    // no current archive the first for next and the last for previous. None for an empty list.
    static std::optional<int> neighbouringArchive(
        const QStringList& archives, const QString& currentArchive, bool next);
};

} // namespace mervane::core
