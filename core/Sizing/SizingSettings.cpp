/*
 * Flattens five optional sections of the settings record into one plain value for the sizing
 * calculations. The call itself still reads the record, so it must not run while another thread is
 * changing it; only the returned copy is independent.
 */
#include "core/Sizing/SizingSettings.h"

#include "core/Config/AppSettings.h"

namespace mervane::core {

SizingSettings SizingSettings::fromSettings(const AppSettings& settings)
{
    const core::WindowProperties window = settings.WindowProperties.value_or(core::WindowProperties {});
    const core::Zoom zoom = settings.Zoom.value_or(core::Zoom {});
    const core::ImageScaling scaling = settings.ImageScaling.value_or(core::ImageScaling {});
    const core::UIProperties ui = settings.UIProperties.value_or(core::UIProperties {});
    const core::Gallery gallery = settings.Gallery.value_or(core::Gallery {});
    // Every field is assigned below. A field added to SizingSettings needs its own line here, or
    // it silently keeps the struct's default whatever the user has set.
    SizingSettings result;
    result.AutoFit = window.AutoFit;
    result.Maximized = window.Maximized;
    result.Fullscreen = window.Fullscreen;
    result.Margin = window.Margin;
    result.ScrollEnabled = zoom.ScrollEnabled;
    result.StretchImage = scaling.StretchImage;
    result.ShowImageSideBySide = scaling.ShowImageSideBySide;
    result.PreviewMode = ui.PreviewMode;
    result.ShowInterface = ui.ShowInterface;
    result.IsBottomGalleryShown = gallery.IsBottomGalleryShown;
    result.ShowBottomGalleryInHiddenUI = gallery.ShowBottomGalleryInHiddenUI;
    return result;
}

} // namespace mervane::core
