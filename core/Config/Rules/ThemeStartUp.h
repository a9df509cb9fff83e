// The appearance decisions taken at start-up from the Theme and Gallery settings.
//
//  - themeVariantAtStartUp: the requested light or dark variant, chosen before the main window exists.
//  - galleryItemHeightsAtStartUp: the interface's bottom and expanded thumbnail heights; only the
//    interface values change, the stored sizes keep what the file held.
#pragma once

namespace mervane::core {

enum class ThemeVariantChoice { Light, Dark };

// First rule that applies: no settings file was read: Dark; GlassTheme: Light; UseSystemTheme: Dark;
// Dark: Dark; otherwise Light.
ThemeVariantChoice themeVariantAtStartUp(bool settingsFileRead, bool glassTheme, bool useSystemTheme, bool dark);

struct GalleryItemHeights
{
    double Bottom = 53;
    double Expanded = 150;

    friend bool operator==(const GalleryItemHeights&, const GalleryItemHeights&) = default;
};

// From BottomGalleryItemSize and ExpandedGalleryItemSize when the settings file was read, else 53 and
// 150; then a bottom height outside 25 to 125 becomes 53 and an expanded height outside 45 to 350 becomes
// 150 (a value that is not a number counts as outside).
GalleryItemHeights galleryItemHeightsAtStartUp(
    bool settingsFileRead, double bottomGalleryItemSize, double expandedGalleryItemSize);

} // namespace mervane::core
