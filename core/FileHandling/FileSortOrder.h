// Orders the images of a folder by the sort settings.
#pragma once

#include "core/FileHandling/FileListOptions.h"
#include "core/FileHandling/IFileTimes.h"
#include "core/FileHandling/INameComparer.h"
#include "core/FileHandling/SortFilesBy.h"

#include <QFileInfo>
#include <QList>

namespace mervane::core {

class FileSortOrder
{
public:
    // The order a sort preference stands for: 1 to 6 as they are, anything else Name.
    static SortFilesBy GetSortOrder(int sortPreference);

    // A new list of the files in the order of options. Key orders (size, times, extension) read each
    // key once and are stable in both directions; times are compared as `times` gives them (the
    // platform's reads the file system's full precision). Random ignores Ascending and differs per
    // call; Name uses compareNames (descending is the reverse of ascending). An error from the
    // comparison yields an empty list.
    static QList<QFileInfo> SortIEnumerable(const QList<QFileInfo>& files, const FileListOptions& options,
        const INameComparer& compareNames, const IFileTimes& times);
    // The same with QFileInfo's times (milliseconds).
    static QList<QFileInfo> SortIEnumerable(
        const QList<QFileInfo>& files, const FileListOptions& options, const INameComparer& compareNames);
};

} // namespace mervane::core
