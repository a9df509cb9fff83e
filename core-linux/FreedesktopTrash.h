// Moves files into the freedesktop trash, and only there.
//
// QFile::moveToTrash on Qt 6.4 falls back to the process's working folder when it cannot make the
// user's trash folder (a home without ~/.local/share, say): it creates "files" and "info" there,
// moves the file in and reports success. So its move is trusted only when the file landed in a
// trash folder the desktop looks at: the user's ($XDG_DATA_HOME/Trash) or one of the top-level
// trash folders of the file's device ($topdir/.Trash/$uid, $topdir/.Trash-$uid). Any other landing
// is undone: the file goes back, its information file and the folders made for it are removed, and
// the move counts as failed. Plain and synchronous: callers run it on a worker.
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

    // The trash folders a file at path may go to: the user's, then its device's top-level ones.
    static QStringList trashFoldersFor(const QString& path);
};

} // namespace mervane::platform
