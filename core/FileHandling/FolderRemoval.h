// Removes a folder the program made with everything in it, without ever reaching anything outside
// it: a link (to a file or a folder) is removed as a link and never followed, and a folder on
// another mount (another file system, or a bind mount of any folder, whose device may well be the
// same) is neither entered nor removed. What cannot be removed stays, and so does the folder then.
#pragma once

#include <QString>

namespace mervane::core {

class FolderRemoval
{
public:
    // True when nothing is left at folder. A folder that is itself a mount point, or a link, is
    // left as it is (false).
    static bool removeTree(const QString& folder);
};

} // namespace mervane::core
