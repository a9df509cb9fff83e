// Streams an archive entry by entry (libarchive, in the module "mervane-archive" opened by the first
// archive) and writes its supported images below a folder, keeping their inner paths. A plain
// synchronous worker: callers run it off the GUI thread.
#pragma once

#include "core/FileHandling/ArchiveLimits.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stop_token>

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
        // Bytes written in total.
        qint64 bytesWritten = 0;
        // The stop token ended the extraction.
        bool canceled = false;
        // Why the extraction stopped early; empty when it read every entry.
        QString error;
    };

    // Folder entries and entries without an image extension are skipped. An entry that is a link,
    // has an absolute path or leads outside the folder is refused and ends the extraction with an
    // error, as do a damaged entry, a failed write and the limits (entry count, entry size, total
    // size within the free space, compression ratio). Images written before an error stay. Each
    // image is written beside its place and moved there once complete, so a later entry with the
    // same path replaces an earlier one only when it is whole. Entries whose names differ stay
    // distinct files, also when their names are no valid UTF-8 or are made equal by sanitising
    // (the later one gets a numbered name). The token is checked between chunks of 64 KiB.
    static Result extractImages(const QString& archivePath, const QString& destinationFolder,
        const ArchiveLimits& limits = {}, std::stop_token token = {});

    // The inner path made safe to join below a folder ("" when the entry must be refused): no
    // absolute path, no ".." segment; "\\" counts as a separator; characters not allowed in file
    // names on common systems become "_".
    static QString safeRelativePath(const QString& entryPath);

    // An entry's stored name as text: UTF-8, with each byte that is no part of valid UTF-8 written
    // as "%" and two upper-case hexadecimal digits.
    static QString decodeEntryName(const QByteArray& name);

    // Seam for tests: called after every chunk written, with the bytes of the entry written so far.
    // Not for production use.
    struct TestHooks
    {
        std::function<void(qint64 entryBytesWritten)> afterChunk;
    };
    static void setTestHooks(TestHooks hooks);
};

} // namespace mervane::core
