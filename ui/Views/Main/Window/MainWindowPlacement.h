// Where a normal main window goes, worked out in one step before anything is applied: the new size
// (an auto-fitted window follows its content), the new place (grown or shrunk about its own centre,
// or centred in the working area), and the working area that the whole frame must stay inside.
// Applying the size, the move and the constraint one after the other, each from its own event,
// lets the window wander off the screen; computing the final rectangle first does not.
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace mervane::ui {

struct PlacementRequest
{
    // The new size of the frame; none keeps the current one.
    std::optional<QSize> Size;
    // Centre the window in the working area (start-up, keep-centred, a centring command).
    bool CentreOnScreen = false;
    // Otherwise a new size keeps the window's centre where it was.
    bool KeepCentre = true;
    // The window is never smaller than this (an editor dialog over the main view needs the room):
    // a smaller one grows to it about its centre.
    QSize MinimumSize;
};

class MainWindowPlacement
{
public:
    // The rectangle a normal window takes. A window larger than the working area is cut to it; its
    // frame then lies wholly inside the area. An empty area (no screen known) constrains nothing.
    static QRect place(const QRect& current, const PlacementRequest& request, const QRect& workingArea);

    // The rectangle moved (and cut to size where needed) so that it lies inside the working area.
    static QRect keepInside(const QRect& frame, const QRect& workingArea);

    static bool isInside(const QRect& frame, const QRect& workingArea);
};

} // namespace mervane::ui
