// The root folder of a new image list built for a file opened from another folder (and for the
// start-up load of the last file). The caller then lists the root (with its subfolders when
// IncludeSubDirectories is on) and stores the root's full path in StartUpDirectory.
#pragma once

#include <QString>

#include <optional>

namespace mervane::core {

struct ImageListRootInputs
{
    QString FilePath; // full path of the opened file
    QString FileFolder; // full path of its folder
    bool IncludeSubDirectories = false;
    std::optional<QString> StartUpDirectory;
    bool BrowsingArchive = false;
};

// StartUpDirectory when IncludeSubDirectories is on, StartUpDirectory is not null, empty or white space,
// no archive is being browsed and the file lies in StartUpDirectory or below it, compared by whole path
// segments and case-sensitively (isInsideStartUpDirectory): a file in a sibling "P2" of "P" does not
// belong to "P", and neither does a path that merely contains "P" somewhere else. Otherwise the file's
// folder.
QString rootOfNewImageList(const ImageListRootInputs& in);

} // namespace mervane::core
