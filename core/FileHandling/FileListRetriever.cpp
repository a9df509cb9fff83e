#include "core/FileHandling/FileListRetriever.h"

#include "core/FileHandling/FileSortOrder.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/SupportedFiles.h"

#include <QDirIterator>

#include <functional>

namespace mervane::core {

QList<QFileInfo> FileListRetriever::RetrieveFiles(
    const QFileInfo& file, const FileListOptions& options, const INameComparer& compareNames)
{
    return RetrieveFiles(file, options, compareNames, FileInfoTimes());
}

namespace {

using FolderLister = std::function<QList<QFileInfo>(const QString& folder, bool recursive)>;

QList<QFileInfo> retrieveWith(const QFileInfo& file, const FileListOptions& options, const INameComparer& compareNames,
    const IFileTimes& times, const FolderLister& list)
{
    if (file.filePath().isEmpty() || !file.exists())
        return {};
    const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    if (folder.isEmpty())
        return {};
    const bool recursive = options.IncludeSubDirectories && options.TempFilePath.trimmed().isEmpty();
    const QList<QFileInfo> files = list(folder, recursive);
    if (options.Stop.stop_requested())
        return {};
    QList<QFileInfo> sorted = FileSortOrder::SortIEnumerable(files, options, compareNames, times);
    if (options.Stop.stop_requested())
        return {};
    return sorted;
}

} // namespace

QList<QFileInfo> FileListRetriever::RetrieveFiles(
    const QFileInfo& file, const FileListOptions& options, const INameComparer& compareNames, const IFileTimes& times)
{
    return retrieveWith(file, options, compareNames, times,
        [&](const QString& folder, bool recursive) { return listSupportedFiles(folder, recursive, options.Stop); });
}

QList<QFileInfo> FileListRetriever::RetrieveFiles(const QFileInfo& file, const FileListOptions& options,
    const INameComparer& compareNames, const IFileTimes& times, const IFolderReader& reader)
{
    return retrieveWith(file, options, compareNames, times, [&](const QString& folder, bool recursive) {
        QList<QFileInfo> files = reader.filesIn(
            folder, recursive, [](QStringView name) { return SupportedFiles::IsSupported(name); }, options.Stop,
            options.LeftOut.get());
        qCDebug(lcFiles) << "listed" << files.size() << "images in" << folder << (recursive ? "(recursive)" : "");
        return files;
    });
}

QList<QFileInfo> FileListRetriever::listSupportedFiles(const QString& folder, bool recursive, std::stop_token stop)
{
    QList<QFileInfo> files;
    // Files only (sub-folders named like images are not listed), hidden ones included; Qt leaves out
    // names that are not UTF-8 (read as text they would name other files). The file
    // type comes from the directory entry, so no entry is stat'ed here. Unreadable sub-folders
    // are skipped by the iterator; symbolic links to folders are not followed (no cycles).
    QDirIterator it(
        folder, QDir::Files | QDir::Hidden, recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext() && !stop.stop_requested()) {
        // The path that next() returns is already built; testing it needs no further string.
        if (SupportedFiles::IsSupported(it.next()))
            files.append(it.fileInfo());
    }
    qCDebug(lcFiles) << "listed" << files.size() << "images in" << folder << (recursive ? "(recursive)" : "");
    return files;
}

} // namespace mervane::core
