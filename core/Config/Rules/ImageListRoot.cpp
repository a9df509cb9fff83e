#include "core/Config/Rules/ImageListRoot.h"

#include "core/Config/StartUpDirectoryRule.h"

namespace mervane::core {

QString rootOfNewImageList(const ImageListRootInputs& in)
{
    // A whole-segment prefix, not a text search: "contains" would root a file of "/pics/P2" at "/pics/P".
    const bool keepStartUpDirectory = in.IncludeSubDirectories && in.StartUpDirectory && !in.BrowsingArchive
        && isInsideStartUpDirectory(in.FilePath, *in.StartUpDirectory);
    return keepStartUpDirectory ? *in.StartUpDirectory : in.FileFolder;
}

} // namespace mervane::core
