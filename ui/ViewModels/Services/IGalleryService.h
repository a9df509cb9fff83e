// The thumbnail gallery's loading, scrolling and keys, as the interface logic and the navigation reach
// them. The gallery implements it; until the composition root hands one over
// (MainViewModel::setGalleryService) the program has no gallery to load, clear or scroll and those
// steps are skipped. GUI thread only.
#pragma once

#include <QFileInfo>
#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class IGalleryService
{
public:
    virtual ~IGalleryService() = default;

    // Fills the gallery with one tile per file of the folder and starts their thumbnails; one load
    // at a time, cancellable. Callers start it without awaiting it.
    virtual QCoro::Task<void> LoadGallery(QString folder) = 0;
    // Cancels a running load, empties the gallery and loads it again (the list was re-read or re-sorted).
    virtual QCoro::Task<void> ReloadGalleryAsync(QString folder) = 0;
    // After a file was opened outside the old list: with no gallery shown the tiles are emptied,
    // otherwise the gallery is loaded again for the file's folder.
    virtual QCoro::Task<void> CheckAndReloadGallery(QFileInfo file) = 0;
    // Cancels a running load and its thumbnail work; completes when the cancellation has been requested.
    virtual QCoro::Task<void> CancelGalleryLoadAsync() = 0;
    // Empties the tile list and releases the thumbnails.
    virtual void Clear() = 0;
    // Closes whichever gallery is open (the full gallery through its toggle, else the bottom one).
    virtual void CloseGallery() = 0;
    // Scrolls so that the selected tile is centred.
    virtual void CenterGallery() = 0;
    // Scrolls so that the tile at the index is centred.
    virtual void CenterScrollToItem(int index) = 0;
    virtual void ScrollToEnd() = 0;
    virtual void ScrollToHome() = 0;

    // The full gallery's keys move the highlighted tile: direction 0 up, 1 down, 2 left, 3 right, to
    // the nearest tile on screen that way.
    virtual void NavigateGallery(int direction) = 0;
    // Highlights the last (true) or the first tile.
    virtual void NavigateGalleryToEnd(bool last) = 0;
    // Pages the tile list one view right (true) or left.
    virtual QCoro::Task<void> ScrollGallery(bool right) = 0;

    // The full path of the full gallery's highlighted tile while the full gallery is open; empty
    // otherwise (or when no tile is highlighted).
    virtual QString HighlightedFile() const = 0;

    // A listing of the shown picture's folder has ended, with a list or without (failed, or ended by a
    // newer navigation): a gallery opened while it ran gets its tiles now or goes back to the picture.
    virtual void ListingEnded() = 0;
};

} // namespace mervane::ui
