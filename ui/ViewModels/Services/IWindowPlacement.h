// The main window's placement as the start-up reaches it: the window itself, centring it and placing
// it where the settings say. The main window's geometry controller implements it; the composition
// root hands it to the start-up. GUI thread only.
#pragma once

class QQuickWindow;

namespace mervane::ui {

class IWindowPlacement
{
public:
    virtual ~IWindowPlacement() = default;

    // The main window; null before it exists.
    virtual QQuickWindow* window() const = 0;
    // Centres the window in its screen's working area unless it is maximised or in full screen.
    virtual void CenterWindowOnScreen() = 0;
    // Places the window where the settings say.
    virtual void InitializeWindowSizeAndPosition() = 0;
};

} // namespace mervane::ui
