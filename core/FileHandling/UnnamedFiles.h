// Files without a name until they are complete: where the file system offers them, a save writes
// its new file with no name in the destination's folder and links it in only when it is whole, so
// that a save that dies (a crash, a kill, a power cut) leaves nothing behind. The platform layer
// installs the system's calls once at start-up; until then (tools, tests that install none, file
// systems that offer none) open() gives nothing and the caller writes under a temporary name.
#pragma once

#include <QString>

namespace mervane::core {

class UnnamedFiles
{
public:
    struct Operations
    {
        // A new, empty file without a name in folder, open for reading and writing with the
        // permission bits a new file gets there; -1 when there is none to be had.
        int (*open)(const QString& folder) = nullptr;
        // Gives the open file the name path (in its folder); false when a file or link already has
        // that name or the link fails. The file stays open and unnamed after a failure.
        bool (*link)(int descriptor, const QString& path) = nullptr;
        // A path that opens the open file while it has no name (for checks in tests).
        QString (*path)(int descriptor) = nullptr;
    };

    static void install(Operations operations);

    // -1 without installed calls or when the folder's file system has no unnamed files.
    static int open(const QString& folder);
    static bool link(int descriptor, const QString& path);
    static QString path(int descriptor);
};

} // namespace mervane::core
