// The pictures whose files are the program's own temporary copies: those extracted from an archive
// into a private folder (the archive being browsed, or one whose folder is still kept while the next
// archive opens) and a downloaded picture. The user sees the picture, but the archive or the web
// page holds it; the copy goes when the program is done with it. A command that would delete,
// rename, move, cut, duplicate or write the file the user sees therefore refuses on them, and no
// save goes into their folders.
//
// A temporary copy is told by where it lies: in a folder of the program's form of name directly in
// the temporary folder, with the program's marker beside it (TemporaryFolders). Any thread.
#pragma once

#include <QString>

namespace mervane::core {

class TemporaryCopies
{
public:
    enum class Kind {
        None,
        // Extracted from an archive.
        ArchiveEntry,
        // A downloaded picture.
        Download,
    };

    // What the file at path is; None for a file of the user's (or a blank path).
    static Kind kindOf(const QString& path);
    static bool isTemporaryCopy(const QString& path) { return kindOf(path) != Kind::None; }

    // Why a command refuses on the file at path, in the interface's language; empty when it is no
    // temporary copy.
    static QString refusal(const QString& path);
    // The message of a save whose target lies in one of the program's temporary folders.
    static QString temporaryTargetMessage(const QString& target);

    // Where to offer saving a picture that the user sees at path: the same path for a file of the
    // user's; beside its archive for a picture of an archive, in the home folder for a download,
    // under the picture's own name.
    static QString lastingPlaceFor(const QString& path);
};

} // namespace mervane::core
