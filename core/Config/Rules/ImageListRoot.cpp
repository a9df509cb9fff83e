#include "core/Config/Rules/ImageListRoot.h"

namespace mervane::core {

QString rootOfNewImageList(const ImageListRootInputs& in)
{
    const bool keepStartUpDirectory = in.IncludeSubDirectories && in.StartUpDirectory
        && !in.StartUpDirectory->trimmed().isEmpty() && !in.BrowsingArchive
        && in.FilePath.contains(*in.StartUpDirectory, Qt::CaseSensitive);
    return keepStartUpDirectory ? *in.StartUpDirectory : in.FileFolder;
}

} // namespace mervane::core
