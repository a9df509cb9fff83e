// Bounds of one archive extraction, so that a hostile or broken archive (a bomb that expands a few
// kilobytes into gigabytes) cannot fill the disk. The defaults are the values named in InputLimits;
// tests set smaller ones.
#pragma once

#include "core/Infrastructure/InputLimits.h"

#include <QtGlobal>

namespace mervane::core {

struct ArchiveLimits
{
    // Entries read (of any kind, skipped ones included) before the extraction stops with an error.
    qint64 maxEntries = InputLimits::ArchiveMaxEntries;
    // Bytes of one entry: a larger image is no image the viewer could open.
    qint64 maxEntryBytes = InputLimits::ArchiveMaxEntryBytes;
    // Bytes written in total, and never more than 1 / freeSpaceDivisor of the free disk space.
    qint64 maxTotalBytes = InputLimits::ArchiveMaxTotalBytes;
    int freeSpaceDivisor = InputLimits::ArchiveFreeSpaceDivisor;
    // Bytes written for each byte of the archive read so far, checked once more than
    // ratioCheckFloorBytes have been written: a small archive never writes much more than the floor.
    qint64 maxCompressionRatio = InputLimits::ArchiveMaxCompressionRatio;
    qint64 ratioCheckFloorBytes = InputLimits::ArchiveRatioCheckFloorBytes;

    // The bytes one extraction may write with availableBytes free on its disk (negative: unknown).
    qint64 byteBudget(qint64 availableBytes) const
    {
        if (availableBytes < 0)
            return maxTotalBytes;
        return qMin(maxTotalBytes, availableBytes / qMax(1, freeSpaceDivisor));
    }
};

} // namespace mervane::core
