// Files on the clipboard: copy and cut the current file for a file manager to paste, duplicate a
// file beside itself, and open pasted files. Every action takes the path captured when the user
// asked. Cut and duplicate refuse on the program's temporary copies (a picture of an archive, a
// download), saying why. GUI thread.
#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class ClipboardFileOperations
{
public:
    // At most this many further pasted or dropped files start their own window; the rest are left.
    static constexpr int MaxFurtherWindows = 20;

    // A blank path does nothing; a path with no file behind it clears the clipboard.
    static QCoro::Task<void> CopyFileToClipboard(QString path);
    static QCoro::Task<bool> CutFile(QString path, MainViewModel* vm);
    // Copies the file to the first free "name(n).ext" beside it; the shown file's copy is listed and
    // shown. "UnexpectedError" when it fails.
    static QCoro::Task<void> Duplicate(QString path, MainViewModel* vm);
    // Opens the first path here (the file, folder or archive there, or a message that nothing is)
    // and each further one that exists in a new window; a missing one is said so.
    static QCoro::Task<void> ProcessStorageItems(QStringList paths, MainViewModel* vm);
};

} // namespace mervane::ui
