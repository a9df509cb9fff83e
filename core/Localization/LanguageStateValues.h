// The settings values that choose the wording of the state labels.
#pragma once

namespace mervane::core {

// The values that choose the eleven state labels, read when the labels are written. Defaults are those of fresh
// settings and an unmirrored image.
struct LanguageStateValues
{
    int ScaleX = 1; // OrvixerModel.ScaleX: 1 as stored, -1 mirrored
    bool ShowInterface = true; // UIProperties.ShowInterface
    bool ScrollEnabled = false; // Zoom.ScrollEnabled
    bool IsBottomGalleryShown = false; // Gallery.IsBottomGalleryShown
    bool Looping = false; // UIProperties.Looping
    bool CtrlZoom = true; // Zoom.CtrlZoom
    bool ShowBottomNavBar = true; // UIProperties.ShowBottomNavBar
    bool ShowAltInterfaceButtons = true; // UIProperties.ShowAltInterfaceButtons
    bool ShowHoverNavigationBar = true; // UIProperties.ShowHoverNavigationBar
    bool IsUsingTouchPad = false; // Zoom.IsUsingTouchPad
    bool IsFileHistoryEnabled = true; // Navigation.IsFileHistoryEnabled
};

} // namespace mervane::core
