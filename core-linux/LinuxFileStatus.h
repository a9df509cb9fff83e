// The system's call behind FileStatus on Linux: statx without following a link, for the kind,
// length, times to the nanosecond and the device and inode, all from one look.
#pragma once

#include "core/FileHandling/FileStatus.h"

namespace mervane::platform {

class LinuxFileStatus
{
public:
    // Installs the call for the process (once, at start-up).
    static void install();

    static bool read(const QString& path, core::FileStatus::Record& record);
};

} // namespace mervane::platform
