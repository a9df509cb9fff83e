// Saving the shown image: over its own file (Save) or under a name chosen in the save dialog (Save
// as). A file on disk is re-encoded from the file itself with the view's rotation and mirroring;
// an image without a file (pasted, downloaded) or with effects is written from the shown bitmap.
// Every write goes through the safe writer, so a failed save keeps the original and says so.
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
};

} // namespace mervane::ui
