// When a button that fades in on hover may show: the side arrows, the gallery shortcut, the overlay
// window buttons and the hover bar. Fade timings of the hover fade (HoverFade.qml).
#pragma once

namespace mervane::ui {

struct HoverButtonInputs
{
    bool ShowAltInterfaceButtons = true;
    bool PreviewMode = false;
    bool IsFullGalleryOpen = false;
    bool CanNavigate = false;
    // Files in the list (-1 without a list).
    int Count = -1;
};

class HoverFadeRules
{
public:
    static constexpr int kFadeInMs = 120;
    static constexpr int kFadeOutMs = 450;
    static constexpr int kHideDelayMs = 700;
    // Two opacities closer than this count as equal.
    static constexpr double kOpacityTolerance = 0.01;

    // False when fading buttons are off (unless the button shows in preview mode and preview mode is
    // on), while the full gallery is open, and, for a button that needs navigation and has an inner
    // control, while navigation is impossible or the list holds one file or none.
    static bool ShouldShowButton(
        const HoverButtonInputs& in, bool showInPreviewMode, bool needsNavigation, bool hasSecondControl);
};

} // namespace mervane::ui
