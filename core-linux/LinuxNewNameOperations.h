// The system's calls behind NewNameOperations on Linux: link, and renameat2 with RENAME_NOREPLACE
// (which FAT and exFAT in the kernel have, though they have no hard links).
#pragma once

#include <QString>

#include <system_error>

namespace mervane::platform {

class LinuxNewNameOperations
{
public:
    // Installs the calls for the process (once, at start-up).
    static void install();

    static std::error_code link(const QString& source, const QString& destination);
    static std::error_code renameNoReplace(const QString& source, const QString& destination);
};

} // namespace mervane::platform
