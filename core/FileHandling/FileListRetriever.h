// Lists the supported images of one folder (optionally with its sub-folders) and orders them.
// A plain synchronous worker: callers run it off the GUI thread.
#pragma once

#include "core/FileHandling/FileListOptions.h"
#include "core/FileHandling/IFileTimes.h"
#include "core/FileHandling/IFolderReader.h"
#include "core/FileHandling/INameComparer.h"

#include <QFileInfo>
#include <QList>

#include <stop_token>

namespace mervane::core {

class FileListRetriever
{
public:
    // The images of the file's folder, or of the folder itself when file is a folder, sorted by
    // options. Recursive when IncludeSubDirectories is on and no temporary download path is set;
    // hidden files are listed; a sub-folder that cannot be read is skipped. A missing file or
    // folder, or an empty folder path, yields an empty list; so does a listing whose options' stop
    // token is requested before it ends (a tree of the whole disk is never listed to its end for a
    // navigation that was overtaken).
    static QList<QFileInfo> RetrieveFiles(
        const QFileInfo& file, const FileListOptions& options, const INameComparer& compareNames);
    // The same with the platform's file times for the time orders.
    static QList<QFileInfo> RetrieveFiles(const QFileInfo& file, const FileListOptions& options,
        const INameComparer& compareNames, const IFileTimes& times);
    // The same, reading the folders with the platform's reader.
    static QList<QFileInfo> RetrieveFiles(const QFileInfo& file, const FileListOptions& options,
        const INameComparer& compareNames, const IFileTimes& times, const IFolderReader& reader);

    // The unsorted supported images of folder in the order the file system returns them
    // (depth-first, each sub-folder's files right after the sub-folder, when recursive). Ends early,
    // with what it found so far, once stop is requested.
    static QList<QFileInfo> listSupportedFiles(const QString& folder, bool recursive, std::stop_token stop = {});
};

} // namespace mervane::core
