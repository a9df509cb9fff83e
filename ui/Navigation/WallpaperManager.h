// Makes an image the desktop wallpaper. The menus' route converts a picture the desktop cannot show
// into a PNG copy first (in the user's private folder, WallpaperCopies: a new wallpaper replaces the
// last copy, a refused one leaves it), shows the loading indicator meanwhile and tells a failure in
// the message overlay; the commands' route converts the same way and lets a failure reach the
// command. GUI thread.
#pragma once

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class WallpaperManager
{
public:
    // The menus' route: nothing without a platform service or while the wallpaper entries are hidden
    // (ShowSetAsWallpaper off); choice is mapped by GetWallpaperStyle (0 to 4, else fit). Never throws.
    static QCoro::Task<void> SetAsWallpaper(QString path, int choice, MainViewModel* vm);
    // The commands' route: the style is passed on as it is. Nothing without a platform service or a
    // path; a failed conversion or a refusal of the desktop throws with the message for the user.
    static QCoro::Task<void> SetAsWallpaperFromCommand(QString path, int style, MainViewModel* vm);
};

} // namespace mervane::ui
