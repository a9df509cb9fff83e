// File helpers shared by the file operations and the configuration store.
//
// Every function is synchronous and callable on any thread, except the ...Async ones, which
// run their file work on the thread pool and resume on the caller's thread.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::core {

class FileHelper
{
public:
    // Moves a file, creating the target's folder (with its parents) first. An existing target is
    // replaced only when replaceExisting is true; otherwise the move fails and nothing changes.
    // False when the source is missing or anything fails.
    static bool RenameFile(const QString& oldPath, const QString& newPath, bool replaceExisting = false);

    // A path in the same folder that names no existing file: "photo.jpg" -> "photo(1).jpg",
    // "photo(3).jpg" -> "photo(4).jpg", "photo (3).jpg" -> "photo(4).jpg", "photo(abc).jpg" ->
    // "photo(abc)(1).jpg". Taken numbers are skipped one by one; a folder does not count as taken.
    static QString GenerateUniqueFileName(const QString& path);

    // Copies a file under the next free numbered name (GenerateUniqueFileName) and returns the
    // new path; the empty string on any failure. The copy is created as a new file (never over an
    // existing one) and removed again when the copy fails.
    static QString duplicateAndReturnFileName(const QString& path);
    static QCoro::Task<QString> DuplicateAndReturnFileNameAsync(const QString& path);

    // Opens the path for writing in open-or-create mode and closes it at once. True on success;
    // a file that did not exist is left behind empty, an existing file is not changed. Anything
    // but a regular file (a FIFO, a device, a folder, a dangling link) is not writable and is never
    // opened.
    static bool IsPathWritable(const QString& path);

    // Creates the folder part of a file path, with every missing parent. True when the folder
    // exists afterwards (or the path has no folder part).
    static bool EnsureDirectoryExists(const QString& path);
};

} // namespace mervane::core
