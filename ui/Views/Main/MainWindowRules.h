// The decisions of the main window that need no window: how it answers a window-state change seen
// on screen, and which size changes it passes on to the sizing logic.
#pragma once

#include <QSize>
#include <QSizeF>
#include <Qt>

#include <optional>

namespace mervane::ui {

enum class WindowStateAction {
    None,
    Restore, // the window service's Restore()
    Maximize, // Maximize(true): save the settings
    Fullscreen, // Fullscreen(true)
};

class MainWindowRules
{
public:
    // A state seen on the window (the window manager's maximise, a double click, the full-screen
    // key), compared with what the settings record: a state that is already recorded causes
    // nothing, so the window service's own transitions do not start again. A minimised window
    // and a normal window with nothing recorded cause nothing either.
    static WindowStateAction reactionTo(Qt::WindowStates state, bool maximizedSetting, bool fullscreenSetting);

    // A size change of the window reaches the image sizing only when it changed a side and the
    // window is not auto-fitted (then the window follows the image, not the other way round).
    static bool passSizeChange(bool widthChanged, bool heightChanged, bool autoFit);

    // A change of the client size counts as the user's resize only outside a state transition
    // and in the normal state.
    static bool isUserResize(bool changingWindowState, Qt::WindowStates state);

    // The side of the start screen in an auto-fitted window, which takes its size from it.
    static constexpr double StartUpMenuSide = 450;

    // What an auto-fitted window holds: the image's box (or the scroll viewer that replaces it
    // while the image scrolls), the bottom gallery's strip, the bars that are shown and the 1-pixel
    // frame on every side.
    struct Content
    {
        double ImageWidth = 0; // the image's box before it is turned
        double ImageHeight = 0;
        double RotationAngle = 0; // a turned image takes the room of its turned box
        double ScrollViewerWidth = 0; // not a number or 0: the image's box decides
        double ScrollViewerHeight = 0;
        double TitlebarHeight = 0; // counted only while the title bar is shown
        bool IsTitlebarShown = false;
        double BottombarHeight = 0;
        bool IsBottombarShown = false;
        // The bottom gallery's room below the image (the gallery's margin; 0 without a strip).
        double GalleryHeight = 0;
        double MinWidth = 0;
        double MinHeight = 0;
    };
    // The window size that fits the content, never below the minimum size; nothing while there is
    // no image to fit (no size, or a size that is not a finite positive number).
    static std::optional<QSize> sizeToContent(const Content& content);

    // The smallest window: the window's own minimum and, while an editor dialog is open over the
    // main view, the room it needs there with the bars that are shown and the frame; never more
    // than the working area (an empty area caps nothing).
    struct Minimum
    {
        QSizeF Window;
        QSizeF EditorView; // empty: no editor dialog
        double TitlebarHeight = 0;
        bool IsTitlebarShown = false;
        double BottombarHeight = 0;
        bool IsBottombarShown = false;
        QSize WorkingArea;
    };
    static QSize minimumSize(const Minimum& minimum);
};

} // namespace mervane::ui
