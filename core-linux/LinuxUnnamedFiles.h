// The system's calls behind UnnamedFiles on Linux: O_TMPFILE files, linked into their folder with
// linkat once complete.
#pragma once

#include <QString>

namespace mervane::platform {

class LinuxUnnamedFiles
{
public:
    // Installs the calls for the process (once, at start-up).
    static void install();

    static int open(const QString& folder);
    static bool link(int descriptor, const QString& path);
    static QString path(int descriptor);
};

} // namespace mervane::platform
