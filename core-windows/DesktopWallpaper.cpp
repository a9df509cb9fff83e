/*
 * Turns a style number into two registry texts, stores them, then has Windows load the image. The
 * registry writes come first because Windows reads the style values when it applies the wallpaper.
 */
#include "DesktopWallpaper.h"

#include "RegistryKey.h"

#include <windows.h>

namespace mervane::windows {

DesktopWallpaper::RegistryValues DesktopWallpaper::ValuesFor(int style)
{
    switch (style) {
    case 0:
        return { L"0", L"1" };
    case 1:
        return { L"0", L"0" };
    case 2:
        return { L"2", L"0" };
    case 3:
        return { L"6", L"0" };
    default:
        return { L"10", L"0" };
    }
}

bool DesktopWallpaper::SetDesktopWallpaper(std::wstring_view path, int style, unsigned long* error)
{
    const RegistryValues values = ValuesFor(style);
    const RegistryKey desktop = RegistryKey::open(HKEY_CURRENT_USER, L"Control Panel\\Desktop", true);
    if (!desktop.setText(L"WallpaperStyle", values.wallpaperStyle)
        || !desktop.setText(L"TileWallpaper", values.tileWallpaper)) {
        // setText reports only success or failure, so this fixed code stands for a key that did
        // not open as well as for a failed write.
        if (error)
            *error = ERROR_ACCESS_DENIED;
        return false;
    }
    // The system call takes a non-const, null-terminated buffer, which a view cannot provide.
    std::wstring text(path);
    if (!SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, text.data(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE)) {
        if (error)
            *error = GetLastError();
        return false;
    }
    return true;
}

} // namespace mervane::windows
