// Which interface parts show, as preview mode and the interface settings decide.
#pragma once

namespace mervane::ui {

struct PreviewModeUiState
{
    // The title bar and the top toolbar.
    bool InterfaceVisible = false;
    // The bottom navigation bar.
    bool BottomToolbarVisible = false;
    // The hover navigation bar.
    bool HoverBarVisible = false;
    bool BottomGalleryVisible = false;
    // The interface is hidden by the user's choice, not by preview mode.
    bool HiddenUiShortcutsVisible = false;
    // The interface is hidden for any reason.
    bool OverlayWindowControlsVisible = false;

    friend bool operator==(const PreviewModeUiState&, const PreviewModeUiState&) = default;
};

} // namespace mervane::ui
