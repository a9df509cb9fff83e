// Reads a folder with readdir: the entry types come from the directory entries, so only links and
// entries of unknown type are looked up; file information is made only for the files kept.
#pragma once

#include "core/FileHandling/IFolderReader.h"

namespace mervane::platform {

class LinuxFolderReader : public core::IFolderReader
{
public:
    QList<QFileInfo> filesIn(const QString& folder, bool recursive, const NameFilter& accept, std::stop_token stop,
        std::atomic<int>* leftOut = nullptr) const override;
};

} // namespace mervane::platform
