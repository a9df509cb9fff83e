// The thumbnail gallery's loading and scrolling, as the interface logic reaches them. The gallery
// implements it; until the composition root hands one over (MainViewModel::setGalleryService) the
// program has no gallery to load, clear or scroll and those steps are skipped. GUI thread only.
#pragma once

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
    // Cancels a running load; completes when the cancellation has been requested.
    virtual QCoro::Task<void> CancelGalleryLoadAsync() = 0;
    // Empties the tile list and releases the thumbnails.
    virtual void Clear() = 0;
    // Closes whichever gallery is open (the full gallery through its toggle, else the bottom one).
    virtual void CloseGallery() = 0;
    // Scrolls so that the selected tile is centred.
    virtual void CenterGallery() = 0;
    virtual void ScrollToEnd() = 0;
    virtual void ScrollToHome() = 0;
};

} // namespace mervane::ui
