// The file work behind the rename box: decides what the typed name means for the file that was
// shown when editing began, then moves the file (never over another file) or converts the image to
// the new format under the new name, sending the old file to the trash once the new one is written.
// Plain and synchronous: callers run it on a worker thread.
#pragma once

#include "ui/Views/Main/RenameDecision.h"

#include <QString>

namespace mervane::ui {

struct RenameOutcome
{
    enum class Result {
        Unchanged, // nothing to do: the box just closes
        Moved,
        Converted,
        Refused, // an existing target or an unsupported format; nothing touched
        Failed, // the move or the save failed; the source is where it was
    };
    Result result = Result::Unchanged;
    // The new file (Moved, Converted).
    QString newPath;
    // What to tell the user (Refused, Failed).
    QString message;
};

class RenameOperation
{
public:
    // The probe of the real file system and the image writers.
    static RenameDecision::Probe fileSystemProbe();

    static RenameOutcome run(const QString& sourcePath, const QString& typedName);
    static RenameOutcome apply(const QString& sourcePath, const RenameDecision& decision);

    // "A file with that name already exists", from the language file when it has the text.
    static QString fileExistsMessage();
};

} // namespace mervane::ui
