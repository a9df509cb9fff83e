#include "core/Config/Rules/InterfaceState.h"

namespace mervane::core {

InterfaceState computeInterfaceState(const InterfaceStateInputs& in)
{
    const bool p = in.PreviewMode;
    const bool s = in.ShowInterface;
    const bool b = in.ShowBottomNavBar;

    InterfaceState state;
    state.InterfaceVisible = !p && s;
    state.BottomToolbarVisible = !p && s && b;
    state.HoverBarVisible = p || (in.ShowHoverNavigationBar && (!b || !s));
    state.BottomGalleryVisible = !p && in.IsBottomGalleryShown && (s || in.ShowBottomGalleryInHiddenUI);
    state.HiddenUiShortcutsVisible = !p && !s;
    state.OverlayWindowControlsVisible = p || !s;
    state.ZoomPreviewerVisible = !p && in.IsShowingZoomPreviewer;
    const bool barsHaveHeight = state.InterfaceVisible && !in.Fullscreen;
    state.TitlebarHeight = barsHaveHeight ? kTitlebarHeight : 0;
    state.BottombarHeight = barsHaveHeight ? kBottombarHeight : 0;
    return state;
}

} // namespace mervane::core
