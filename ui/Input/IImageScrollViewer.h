// The scroll viewer around the shown image, as the wheel rules and the scroll commands use it. The
// image view implements it and hands it to MouseShortcuts when it sets up its mouse input.
#pragma once

namespace mervane::ui {

class IImageScrollViewer
{
public:
    enum class ScrollBarVisibility { Disabled, Auto, Hidden, Visible };

    virtual ~IImageScrollViewer() = default;

    virtual ScrollBarVisibility VerticalScrollBarVisibility() const = 0;
    // One line of the viewer's own line size.
    virtual void LineUp() = 0;
    virtual void LineDown() = 0;
    virtual void ScrollToHome() = 0;
    virtual void ScrollToEnd() = 0;
};

} // namespace mervane::ui
