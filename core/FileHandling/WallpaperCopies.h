// The PNG copies made for the wallpaper when the desktop cannot read the picture itself (a WebP, an
// edited picture). They live in the program's private data folder ("wallpaper", for the user alone;
// the runtime folder when the data folder cannot be made), never in the shared temporary folder,
// and there is at most one: a new wallpaper replaces the copy of the last one. Any thread.
#pragma once

#include <QString>

namespace mervane::core {

class WallpaperCopies
{
public:
    // A new, unused path for a copy ("wallpaper-" + 32 hexadecimal digits + ".png"); empty when no
    // private folder can be made.
    static QString newCopyPath();
    // True when path names a copy made here (its folder and name form).
    static bool isCopy(const QString& path);
    // Removes every copy but keep (all of them for an empty or other path); returns how many went.
    static int removeAllBut(const QString& keep);
};

} // namespace mervane::core
