// Saving the shown image: over its own file (Save) or under a name chosen in the save dialog (Save
// as, through the save-target service: a file is replaced only after the user agreed). Save never
// drops the frames of an animation or the pages of a TIFF file without asking, refuses a read-only
// file, and afterwards shows the file as saved. A file on disk is re-encoded from the file itself with the view's
// rotation and mirroring; an image without a file (pasted, downloaded) or with effects is written from the shown
// bitmap. Every write goes through the safe writer, so a failed save keeps the original and says so.
// A picture of an archive or a download (its file a temporary copy of the program's) is saved as with
// Save as, the dialog starting beside the archive (in the home folder for a download).
#pragma once

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class FileSaverHelper
{
public:
    static QCoro::Task<bool> SaveCurrentFile(MainViewModel* vm);
    static QCoro::Task<bool> SaveFileAs(MainViewModel* vm);
    // One save from source (a file, or a name that names none: the shown bitmap) to destination.
    static QCoro::Task<bool> SaveFileAsync(QString source, QString destination, MainViewModel* vm);
    // Whether a save from source writes the shown picture (effects, or no file) instead of the file.
    static bool savesFromBitmap(const QString& source, MainViewModel* vm);
};

} // namespace mervane::ui
