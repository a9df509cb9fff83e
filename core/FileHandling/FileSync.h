// Makes writes durable: a file's bytes reach the disk before it is renamed over another, and a
// folder's entries after a rename. Without it a crash on XFS or btrfs can leave a replaced photo or
// settings file empty. The platform layer installs the system's calls once at start-up; until then
// (and in tools that install none) nothing is synced and every sync reports success.
#pragma once

#include <QString>

class QFileDevice;

namespace mervane::core {

class FileSync
{
public:
    struct Operations
    {
        // Syncs the open file's data and size; false when the system reports a failure.
        bool (*file)(int descriptor) = nullptr;
        // Syncs the folder's entries (a rename in it); false on failure.
        bool (*folder)(const QString& path) = nullptr;
    };

    static void install(Operations operations);

    // Flushes the open file and syncs it; false when either fails.
    static bool syncFile(QFileDevice& file);
    // Syncs the folder that holds path (after a rename into it); false on failure.
    static bool syncFolderOf(const QString& path);
};

} // namespace mervane::core
