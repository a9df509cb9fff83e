// Streams an archive entry by entry and writes its supported images below a folder, keeping their
// inner paths. A plain synchronous worker: callers run it off the GUI thread.
#pragma once

#include "core/FileHandling/ArchiveLimits.h"

#include <QString>

namespace mervane::core {

class ArchiveReader
{
public:
    struct Result
    {
        // True once the archive's format was recognised (its first header was read).
        bool opened = false;
        // Images written.
        int extracted = 0;
        // Why the extraction stopped early; empty when it read every entry.
        QString error;
    };

    // Folder entries and entries without an image extension are skipped. An entry that is a link,
    // has an absolute path or leads outside the folder is refused and ends the extraction with an
    // error, as do a damaged entry, a failed write and the limits. Images written before an error
    // stay. A later entry with the same path replaces an earlier one.
    static Result extractImages(
        const QString& archivePath, const QString& destinationFolder, const ArchiveLimits& limits = {});

    // The inner path made safe to join below a folder ("" when the entry must be refused): no
    // absolute path, no ".." segment; "\\" counts as a separator; characters not allowed in file
    // names on common systems become "_".
    static QString safeRelativePath(const QString& entryPath);
};

} // namespace mervane::core
