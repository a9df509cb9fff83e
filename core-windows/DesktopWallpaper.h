// The desktop wallpaper on Windows: the style values under HKCU "Control Panel\Desktop" and the
// system's wallpaper call. Plain Win32; call it off the GUI thread.
#pragma once

#include <string>
#include <string_view>

namespace mervane::windows {

class DesktopWallpaper
{
public:
    struct RegistryValues
    {
        const wchar_t* wallpaperStyle;
        const wchar_t* tileWallpaper;
    };
    // 0 tile, 1 centre, 2 stretch, 3 fit; 4 fill and any other number fill.
    static RegistryValues ValuesFor(int style);
    // Writes the values and asks Windows to show the image; false with GetLastError's code on failure.
    static bool SetDesktopWallpaper(std::wstring_view path, int style, unsigned long* error = nullptr);
};

} // namespace mervane::windows
