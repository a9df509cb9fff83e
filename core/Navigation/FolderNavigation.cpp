/*
 * Finds the neighbour of a folder or archive, on disk or within a file list. For folders on disk,
 * GetNextFolderFileList takes the root from navigationRoot, collects candidates with foldersBelow
 * and lets NextDirectoryInCurrentDirectories sort and list them until one has files.
 * firstIndexOfNeighbouringFolder works from the paths of a given list, and neighbouringArchive
 * steps through names such as GetArchivesInDirectory returns. Nothing is kept between calls.
 */
#include "core/Navigation/FolderNavigation.h"

#include "core/FileHandling/SupportedFiles.h"
#include "core/Navigation/FilePaths.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace mervane::core {
namespace {

// An empty compare function falls back to the locale's order. Names that compare equal keep their
// incoming order.
void sortNames(QStringList& names, const FolderNavigation::NameCompare& compare)
{
    if (names.size() < 2)
        return;
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return compare ? compare(a, b) < 0 : QString::localeAwareCompare(a, b) < 0;
    });
}

} // namespace

std::optional<QString> FolderNavigation::navigationRoot(const QString& currentFolder, const QString& startUpDirectory)
{
    // A start-up directory of blanks only counts as unset.
    const QString base = startUpDirectory.trimmed().isEmpty() ? currentFolder : startUpDirectory;
    if (base.isEmpty())
        return std::nullopt;
    const QString clean = QDir::cleanPath(base);
    if (clean == u"/" || !clean.startsWith(u'/'))
        return std::nullopt;
    // "/home/u/pics" gives "/home/u", while "/data" gives "/" and therefore no root.
    const QString parent = folderOf(clean);
    if (parent.isEmpty() || parent == u"/")
        return std::nullopt;
    return parent;
}

QStringList FolderNavigation::foldersBelow(const QString& root, std::stop_token stop)
{
    QStringList folders;
    // Without following links (a link to a parent would loop); unreadable folders yield nothing.
    QDirIterator it(
        root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    // Paths are cleaned because later steps match folders by exact text.
    while (it.hasNext() && !stop.stop_requested())
        folders.append(QDir::cleanPath(it.next()));
    return folders;
}

std::optional<QList<QFileInfo>> FolderNavigation::NextDirectoryInCurrentDirectories(QStringList folders,
    const QString& currentFolder, bool fromTheEnds, bool next, const NameCompare& compare, const FolderLister& list,
    std::stop_token stop)
{
    const qsizetype n = folders.size();
    if (n == 0)
        return std::nullopt;
    sortNames(folders, compare);
    qsizetype start = 0;
    if (fromTheEnds) {
        // The first step leads from -1 to position 0 for next, and from 0 to n - 1 for previous.
        start = next ? -1 : 0;
    } else {
        start = folders.indexOf(currentFolder);
        if (start < 0)
            return std::nullopt;
    }
    const qsizetype step = next ? 1 : -1;
    for (qsizetype i = 1; i <= n; ++i) {
        if (stop.stop_requested())
            return std::nullopt;
        // In C++ the remainder of a negative number is negative, hence the added n. With n = 4 and
        // start = 1, previous visits 0, 3, 2 and lastly 1, the starting folder.
        const qsizetype position = ((start + i * step) % n + n) % n;
        QList<QFileInfo> files = list(folders.at(position));
        if (!files.isEmpty())
            return files;
    }
    return std::nullopt;
}

std::optional<QList<QFileInfo>> FolderNavigation::GetNextFolderFileList(bool next, const QString& currentFolder,
    const QString& startUpDirectory, const NameCompare& compare, const FolderLister& list, std::stop_token stop,
    const QString& excludedTree)
{
    if (currentFolder.isEmpty())
        return std::nullopt;
    const std::optional<QString> root = navigationRoot(currentFolder, startUpDirectory);
    if (!root)
        return std::nullopt;
    QStringList folders = foldersBelow(*root, stop);
    if (!excludedTree.isEmpty()) {
        const QString excluded = QDir::cleanPath(excludedTree);
        // The added slash keeps siblings: excluding "/tmp/a" drops "/tmp/a/x" but not "/tmp/ab".
        folders.removeIf(
            [&](const QString& folder) { return folder == excluded || folder.startsWith(excluded + u'/'); });
    }
    // After a stop the folder list may be incomplete, so no neighbour is chosen from it.
    if (folders.size() < 2 || stop.stop_requested())
        return std::nullopt;
    // The current folder must be among the candidates, so one outside the root or inside the
    // excluded tree gives no result.
    return NextDirectoryInCurrentDirectories(folders, currentFolder, false, next, compare, list, stop);
}

std::optional<int> FolderNavigation::firstIndexOfNeighbouringFolder(
    const QList<QFileInfo>& list, const QString& currentFolder, bool next)
{
    // Both lists grow together: entry k of firstIndexes is where folder k first appears. Files in
    // /a, /a, /b, /c give indexes 0, 2, 3; from /c, next wraps to 0 and previous gives 2.
    QStringList folders;
    QList<int> firstIndexes;
    for (int i = 0; i < list.size(); ++i) {
        const QString folder = folderOf(fullPathOf(list.at(i)));
        if (!folders.contains(folder)) {
            folders.append(folder);
            firstIndexes.append(i);
        }
    }
    const qsizetype n = folders.size();
    if (n < 2)
        return std::nullopt;
    const qsizetype p = folders.indexOf(currentFolder);
    if (p < 0)
        return std::nullopt;
    const qsizetype target = next ? (p + 1) % n : (p + n - 1) % n;
    return firstIndexes.at(target);
}

QStringList FolderNavigation::GetArchivesInDirectory(const QString& folder, const NameCompare& compare)
{
    QStringList archives;
    const QDir dir(folder);
    if (!dir.exists())
        return archives;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // The file name alone decides; no archive is opened here.
        if (SupportedFiles::IsArchive(entry.fileName()))
            archives.append(QDir::cleanPath(entry.absoluteFilePath()));
    }
    sortNames(archives, compare);
    return archives;
}

std::optional<int> FolderNavigation::neighbouringArchive(
    const QStringList& archives, const QString& currentArchive, bool next)
{
    const qsizetype n = archives.size();
    if (n == 0)
        return std::nullopt;
    if (currentArchive.isEmpty())
        return next ? 0 : static_cast<int>(n - 1);
    const auto found = std::find_if(archives.begin(), archives.end(),
        [&](const QString& archive) { return archive.compare(currentArchive, Qt::CaseInsensitive) == 0; });
    // An archive that is not listed leads to the first one in either direction.
    if (found == archives.end())
        return 0;
    const qsizetype p = found - archives.begin();
    // Adding n before subtracting keeps the value from going negative: with n = 3, previous of 0
    // is 2. A single archive is its own neighbour.
    return static_cast<int>(next ? (p + n + 1) % n : (p + n - 1) % n);
}

} // namespace mervane::core
