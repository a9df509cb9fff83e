// Deleting the shown file: to the desktop's trash or for good, with the confirmation pop-up when its
// setting asks for it. The path is captured by the caller when the user asks and never re-read.
// A delete never falls back silently to a permanent one: when the file cannot go to a trash (a file
// system without a trash folder), the user is asked as for a permanent delete. The outcome shows in
// the message overlay: the file's name after success, "UnexpectedError" when the file is still there.
// A picture of an archive or a download is refused with its message: its file is the program's
// temporary copy, and the archive or the web page keeps the picture.
#pragma once

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class FileManager
{
public:
    static QCoro::Task<void> DeleteFileWithOptionalDialog(bool recycle, QString path, MainViewModel* vm);
    // The deletion itself, without asking first; reports its outcome (and asks before a permanent
    // delete when no trash took the file). False when the file is still there.
    static QCoro::Task<bool> DeleteAndReport(bool recycle, QString path, MainViewModel* vm);
    // The message after a successful delete: the result text, a line break, the file's name.
    static QString DeletedMessage(bool recycle, const QString& path);
};

} // namespace mervane::ui
