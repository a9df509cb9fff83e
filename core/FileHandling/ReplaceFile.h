// The steps of writing a file beside its destination and moving it into place in one step.
#pragma once

#include <QByteArray>
#include <QString>

#include <system_error>

namespace mervane::core {

class ReplaceFile
{
public:
    // Writes bytes to a file that must not exist yet (created exclusively, so neither an existing
    // file nor a planted link is followed) and brings them to the disk (FileSync) before closing, so
    // that renaming it over another file can never leave an empty file after a crash. created tells
    // whether the file was made, so that the caller removes it again after a failure.
    static bool writeNew(const QString& path, const QByteArray& bytes, bool& created);

    // Renames source over an existing destination in one step; the new file first takes over the
    // destination's permission bits (a failure to carry them over is not a failure).
    static bool replaceExisting(const QString& source, const QString& destination);

    // Moves source to a destination name that must still be free; fails when a file has appeared,
    // and never replaces one: by a hard link, else (no hard links: FAT, exFAT) by a rename that
    // refuses an existing name, else by a rename over an empty file that first took the name
    // exclusively.
    static bool moveToNewName(const QString& source, const QString& destination);

    // After a rename into place: brings the folder's entries to the disk (FileSync).
    static void syncFolderOf(const QString& path);

private:
    static bool refused(const QString& destination, const std::error_code& error);
    static bool renameOverReservedName(const QString& source, const QString& destination);
};

} // namespace mervane::core
