// The system's calls behind FileSync on Linux: fsync of a file, and of a folder opened for reading.
#pragma once

#include <QString>

namespace mervane::platform {

class LinuxFileSync
{
public:
    // Installs the calls for the process (once, at start-up).
    static void install();

    static bool syncFile(int descriptor);
    static bool syncFolder(const QString& path);
};

} // namespace mervane::platform
