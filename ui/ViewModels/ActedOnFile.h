// The file that the file commands (delete, rename, copy, cut, duplicate, open with, show in folder,
// properties, wallpaper...) act on: the one the user sees. With the full gallery open that is its
// highlighted tile, which hides the picture behind it; otherwise the picture on show.
#pragma once

#include <QString>

namespace mervane::ui {

class MainViewModel;

class ActedOnFile
{
public:
    // The file's full path; empty when there is none.
    static QString path(const MainViewModel* vm);
};

} // namespace mervane::ui
