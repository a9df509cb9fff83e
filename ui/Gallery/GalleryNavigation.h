// The full gallery's keys: the arrow commands move the highlight (OrvixerModel.Index, which the list's
// selection follows) to the nearest tile that way on screen, first and last jump to the ends, the
// confirm command opens the highlighted tile's image and closes the full gallery, and paging scrolls
// the list by a view. The callers decide when the gallery is in charge (while the full gallery is
// open). GUI thread.
#pragma once

#include <QList>
#include <QPointF>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace mervane::ui {

class MainViewModel;

class GalleryNavigation
{
public:
    // One tile where the list lays it out.
    struct GalleryItemPosition
    {
        int Index = -1;
        QPointF Position;
        double Width = 0;
        double Height = 0;
        friend bool operator==(const GalleryItemPosition&, const GalleryItemPosition&) = default;
    };
    using Entries = QList<GalleryItemPosition>;

    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    // The nearest entry wholly on that side of `current`: the nearest row (or column) first, then the
    // smallest distance on the other axis, the lower index on a tie; none when no entry lies that way.
    static std::optional<GalleryItemPosition> GetClosestItemAbove(
        const GalleryItemPosition& current, const Entries& entries);
    static std::optional<GalleryItemPosition> GetClosestItemBelow(
        const GalleryItemPosition& current, const Entries& entries);
    static std::optional<GalleryItemPosition> GetClosestItemLeft(
        const GalleryItemPosition& current, const Entries& entries);
    static std::optional<GalleryItemPosition> GetClosestItemRight(
        const GalleryItemPosition& current, const Entries& entries);
    // The same by direction number (0 up, 1 down, 2 left, 3 right; others give none).
    static std::optional<GalleryItemPosition> GetClosestItem(
        int direction, const GalleryItemPosition& current, const Entries& entries);

    // The tiles around the highlighted one, as laid out (content coordinates of the list).
    static Entries GetGalleryItems(MainViewModel* vm, int around);

    // One step from the highlighted tile; nothing without a highlighted tile or a tile that way.
    static void NavigateGallery(int direction, MainViewModel* vm);
    // Highlights the last (true) or the first tile and centres it; nothing without a highlighted tile.
    static void NavigateGalleryToEnd(bool last, MainViewModel* vm);
    static void SetHighlightedGalleryItem(MainViewModel* vm, int index);
    static void CenterScrollToSelectedItem(MainViewModel* vm);
    // Centres the tile at the index; with auto-fit on, after the window has taken its new size.
    static void CenterScrollToItem(MainViewModel* vm, int index);
    // Closes the full gallery and opens the highlighted tile's image unless it is already shown.
    static QCoro::Task<void> GalleryClick(MainViewModel* vm);
    static QCoro::Task<void> ScrollGallery(MainViewModel* vm, bool right);
};

} // namespace mervane::ui
