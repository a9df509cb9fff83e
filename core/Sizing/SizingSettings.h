// The settings that the size and title calculations read, copied out of the settings record so
// that a calculation never reads the live record (which the GUI thread may be changing).
#pragma once

namespace mervane::core {

struct AppSettings;

// The defaults are those of the settings sections.
struct SizingSettings
{
    bool AutoFit = true;
    bool Maximized = false;
    bool Fullscreen = false;
    double Margin = 15;
    bool ScrollEnabled = false;
    bool StretchImage = false;
    bool ShowImageSideBySide = false;
    bool PreviewMode = true;
    bool ShowInterface = true;
    bool IsBottomGalleryShown = false;
    bool ShowBottomGalleryInHiddenUI = false;

    // A copy of the values in `settings`; an absent section gives that section's defaults.
    static SizingSettings fromSettings(const AppSettings& settings);
};

} // namespace mervane::core
