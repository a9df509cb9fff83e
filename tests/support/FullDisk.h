// A disk that is full for the length of a test, without mounting anything: every file a save brings
// to the disk fails as the system fails it on a full disk (the sync answers ENOSPC, or EDQUOT for a
// used-up quota), so that each save route can be shown to name the reason.
#pragma once

#include "core/FileHandling/FileSync.h"

#include <QString>

#include <cerrno>

namespace mervane::test {

class FullDisk
{
public:
    explicit FullDisk(int systemError = ENOSPC)
    {
        error() = systemError;
        core::FileSync::install({ &failFile, &syncFolder });
    }
    ~FullDisk() { core::FileSync::install({}); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static int& error()
    {
        static int systemError = ENOSPC;
        return systemError;
    }
    static bool failFile(int)
    {
        errno = error();
        return false;
    }
    static bool syncFolder(const QString&) { return true; }
};

} // namespace mervane::test
