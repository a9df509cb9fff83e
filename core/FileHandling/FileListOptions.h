// The settings a folder listing reads, copied by the caller so that the lister never touches the
// settings store from its worker thread.
#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <stop_token>

namespace mervane::core {

struct FileListOptions
{
    // Sorting.SortPreference: a SortFilesBy value; anything outside 1 to 6 sorts by name.
    int SortPreference = 0;
    // Sorting.Ascending (random order ignores it).
    bool Ascending = true;
    // Sorting.IncludeSubDirectories.
    bool IncludeSubDirectories = false;
    // The temporary download location; while it is set, listings are flat.
    QString TempFilePath;
    // The navigation the listing serves: once it is stopped, the listing ends early with nothing.
    std::stop_token Stop;
    // When given, counts the files the listing left out because their names cannot be held as text
    // (not UTF-8): listed, they would stand for another file. (The platform's folder reader counts them;
    // Qt's own listing leaves them out without a count.)
    std::shared_ptr<std::atomic<int>> LeftOut;
};

} // namespace mervane::core
