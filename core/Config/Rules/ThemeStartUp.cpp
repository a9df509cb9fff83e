/*
 * Picks the light or dark variant by the first matching rule and replaces gallery heights that are
 * out of range, working from the arguments alone.
 */
#include "core/Config/Rules/ThemeStartUp.h"

namespace mervane::core {

ThemeVariantChoice themeVariantAtStartUp(bool settingsFileRead, bool glassTheme, bool useSystemTheme, bool dark)
{
    if (!settingsFileRead)
        return ThemeVariantChoice::Dark;
    if (glassTheme)
        return ThemeVariantChoice::Light;
    if (useSystemTheme || dark)
        return ThemeVariantChoice::Dark;
    return ThemeVariantChoice::Light;
}

GalleryItemHeights galleryItemHeightsAtStartUp(
    bool settingsFileRead, double bottomGalleryItemSize, double expandedGalleryItemSize)
{
    const GalleryItemHeights defaults;
    GalleryItemHeights heights
        = settingsFileRead ? GalleryItemHeights { bottomGalleryItemSize, expandedGalleryItemSize } : defaults;
    // The range test is negated so that NaN, which fails every comparison, also gets the default;
    // 25 and 125 themselves pass.
    if (!(heights.Bottom >= 25 && heights.Bottom <= 125))
        heights.Bottom = defaults.Bottom;
    // Checked apart from the bottom height: 200 for both gives 53 and 200.
    if (!(heights.Expanded >= 45 && heights.Expanded <= 350))
        heights.Expanded = defaults.Expanded;
    return heights;
}

} // namespace mervane::core
