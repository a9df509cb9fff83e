// Which parts of the main window's interface show, from the interface settings. Applied at start-up and
// whenever preview mode changes; the single toggles change the same state step by step.
#pragma once

namespace mervane::core {

struct InterfaceStateInputs
{
    bool PreviewMode = true;
    bool ShowInterface = true;
    bool ShowBottomNavBar = true;
    bool ShowHoverNavigationBar = true;
    bool IsBottomGalleryShown = false;
    bool ShowBottomGalleryInHiddenUI = false;
    bool IsShowingZoomPreviewer = true;
    bool Fullscreen = false;
};

struct InterfaceState
{
    bool InterfaceVisible = false; // title bar and interface
    bool BottomToolbarVisible = false;
    bool HoverBarVisible = false;
    bool BottomGalleryVisible = false; // when false the gallery goes to its closed mode
    bool HiddenUiShortcutsVisible = false;
    bool OverlayWindowControlsVisible = false;
    bool ZoomPreviewerVisible = false;
    double TitlebarHeight = 0;
    double BottombarHeight = 0;

    friend bool operator==(const InterfaceState&, const InterfaceState&) = default;
};

inline constexpr double kTitlebarHeight = 32;
inline constexpr double kBottombarHeight = 26;

// With P preview mode, S ShowInterface, B ShowBottomNavBar, H ShowHoverNavigationBar, G
// IsBottomGalleryShown and GH ShowBottomGalleryInHiddenUI:
//   interface: !P && S; bottom toolbar: !P && S && B; hover bar: P || (H && (!B || !S));
//   bottom gallery: !P && G && (S || GH); hidden-interface shortcuts: !P && !S; overlay window controls:
//   P || !S; zoom previewer: !P && IsShowingZoomPreviewer;
//   title bar 32 and bottom bar 26 while the interface shows and Fullscreen is false, else 0 for both
//   (the bottom bar's height follows the interface, not the bottom toolbar).
InterfaceState computeInterfaceState(const InterfaceStateInputs& in);

} // namespace mervane::core
