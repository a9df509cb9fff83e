// Moves files into the freedesktop trash, and only there.
//
// The trash folder the file goes to is made first, as the trash rules ask: the file's device's own
// ($topdir/.Trash/$uid under an administrator's sticky $topdir/.Trash, else $topdir/.Trash-$uid)
// for a file on another device than the home, otherwise the user's ($XDG_DATA_HOME/Trash, with the
// data folder itself when the home has none yet), each with its "files" and "info" folders, mode
// 0700. Without one the file is not touched.
//
// QFile::moveToTrash on Qt 6.4 falls back to the process's working folder when it cannot make the
// user's trash folder: it creates "files" and "info" there, moves the file in and reports success.
// So its move is still trusted only when the file landed in a trash folder the desktop looks at;
// any other landing is undone: the file goes back, its information file and the folders made for it
// are removed, and the move counts as failed. Plain and synchronous: callers run it on a worker.
#pragma once

#include <QString>
#include <QStringList>

namespace mervane::platform {

class FreedesktopTrash
{
public:
    // True when the file (or link) at path now lies in one of the trash folders of trashFoldersFor.
    // False when it could not be trashed; the file is then where it was.
    static bool moveToTrash(const QString& path);

    // Makes the trash folder a file at path goes to, as above; its path, empty when there is none.
    static QString prepareTrashFor(const QString& path);

    // The trash folders a file at path may go to: the user's, then its device's top-level ones.
    static QStringList trashFoldersFor(const QString& path);
};

} // namespace mervane::platform
