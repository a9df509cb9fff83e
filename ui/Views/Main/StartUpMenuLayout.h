// The start screen's two layouts: regular, and compact when the view is narrower than 720 or lower
// than 520.
#pragma once

namespace mervane::ui {

struct StartUpMenuLayout
{
    bool compact = false;
    double logoSize = 112;
    double titleFontSize = 34;
    bool taglineVisible = true;
    // Card padding: left and right, top and bottom.
    double cardPaddingX = 38;
    double cardPaddingY = 32;
    bool buttonsVertical = false;
    double buttonSpacing = 12;

    bool operator==(const StartUpMenuLayout&) const = default;

    static StartUpMenuLayout forSize(double width, double height);
};

} // namespace mervane::ui
