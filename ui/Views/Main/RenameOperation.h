// The file work behind the rename box: decides what the typed name means for the file that was
// shown when editing began, then moves the file within its folder (never over another file). A
// conversion to another format is left to the caller, who saves through the save handler (the new
// file written, the old one sent to the trash, the new one shown). Plain and synchronous: callers
// run it on a worker thread. The program's temporary copies (a picture of an archive, a download)
// are never renamed, moved or converted: refused with the reason.
#pragma once

#include "ui/Views/Main/RenameDecision.h"

#include <QString>

namespace mervane::ui {

struct RenameOutcome
{
    enum class Result {
        Unchanged, // nothing to do: the box just closes
        Moved,
        Convert, // the image is to be converted to newPath; nothing touched yet
        Refused, // an existing target, an unsupported format, a name with folder parts or a temporary
                 // copy; nothing touched
        Failed, // the move or the save failed; the source is where it was
    };
    Result result = Result::Unchanged;
    // The new file (Moved, Convert).
    QString newPath;
    // What to tell the user (Refused, Failed).
    QString message;
    // The new format's extension with its dot (Convert).
    QString extension;
};

class RenameOperation
{
public:
    // The probe of the real file system and the image writers.
    static RenameDecision::Probe fileSystemProbe();

    static RenameOutcome run(const QString& sourcePath, const QString& typedName);
    // A move or conversion to a full path, in this folder or another one.
    static RenameOutcome runToPath(const QString& sourcePath, const QString& targetPath);
    static RenameOutcome apply(const QString& sourcePath, const RenameDecision& decision);

    // "A file with that name already exists", from the language file when it has the text.
    static QString fileExistsMessage();
    // "A new name cannot hold a folder": a rename keeps the file in its folder.
    static QString notANameMessage();
};

} // namespace mervane::ui
