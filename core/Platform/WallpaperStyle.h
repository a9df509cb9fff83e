// The wallpaper styles the program offers, as the wallpaper commands, the tools menu and the gallery
// tile's menu number them.
#pragma once

namespace mervane::core {

enum class WallpaperStyle : int {
    Tile = 0,
    Center = 1,
    Stretch = 2,
    Fit = 3,
    Fill = 4,
};

// The style a menu choice asks for: 0 to 4 stay as they are, any other number is Fit.
inline int GetWallpaperStyle(int choice)
{
    return choice >= 0 && choice <= 4 ? choice : static_cast<int>(WallpaperStyle::Fit);
}

} // namespace mervane::core
