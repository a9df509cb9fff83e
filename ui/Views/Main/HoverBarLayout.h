// Which buttons of the hover bar show, and how wide and high it is, for the width and height of
// the main view. Two layouts: the normal one and the preview-mode one.
#pragma once

#include <optional>

namespace mervane::ui {

struct HoverBarLayout
{
    // False only when the normal layout is too narrow for the bar; the bar also needs the view
    // model's wish to show it.
    bool fits = true;
    double navigationButtonWidth = 80;
    double editModeButtonWidth = 110;
    bool fileMenuButton = true;
    bool zoomButtons = true; // zoom out and zoom in
    bool rotateLeftButton = true;
    bool rotateRightButton = true;
    bool flipButton = true;
    bool imageMenuButton = true;
    bool settingsMenuButton = true;
    bool editModeButton = false;
    bool imageCountPanel = true;
    // None: the bar takes its natural height.
    std::optional<double> height;

    bool operator==(const HoverBarLayout&) const = default;

    static HoverBarLayout forView(double width, double height, bool previewMode, bool bottomGalleryVisible);
};

} // namespace mervane::ui
