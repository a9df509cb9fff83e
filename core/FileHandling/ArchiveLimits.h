// Bounds of one archive extraction, so that a hostile or broken archive cannot fill the disk.
#pragma once

#include <QtGlobal>

namespace mervane::core {

struct ArchiveLimits
{
    // Entries read (of any kind, skipped ones included) before the extraction stops with an error.
    qint64 maxEntries = 100'000;
    // Bytes written in total before the extraction stops with an error.
    qint64 maxTotalBytes = qint64(8) * 1024 * 1024 * 1024;
    // Free space that the extraction always leaves on the disk.
    qint64 reservedDiskBytes = qint64(256) * 1024 * 1024;
};

} // namespace mervane::core
