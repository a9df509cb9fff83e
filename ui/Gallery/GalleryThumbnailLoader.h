// Feeds the gallery's tiles with pictures: the list says which tiles it shows or keeps ready (nearest
// last), this asks the thumbnail workers for those that lack a picture at the tile height, drops the
// requests of tiles scrolled past, and hands each finished picture to the tile model on the GUI thread,
// at a priority that falls as the folder grows. Results asked for before the folder changed, and those
// of requests dropped while the result was on its way, are dropped on arrival. GUI thread, except the workers.
#pragma once

#include "core/Gallery/IThumbnailMaker.h"
#include "core/Gallery/ThumbnailQueue.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace mervane::ui {

class GalleryTileModel;

class GalleryThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    GalleryThumbnailLoader(GalleryTileModel* model, std::shared_ptr<core::IThumbnailMaker> maker,
        int workers = core::ThumbnailQueue::defaultWorkerCount(), QObject* parent = nullptr);
    ~GalleryThumbnailLoader() override;

    // The rows the list keeps ready, least wanted first (the last is made first), at `height` pixels.
    void setWanted(const QList<int>& rows, std::uint32_t height);
    // Drops every request and every result still on its way.
    void cancelAll();

    // The picture height asked for tiles of that item height: the picture box inside the two-pixel
    // frame, in device pixels, rounded up to a step of 32 so that small size changes keep the pictures.
    static std::uint32_t requestHeight(double itemHeight, double devicePixelRatio);

    core::ThumbnailQueue& queue() { return *m_queue; }

Q_SIGNALS:
    // A picture (or the lack of one) reached the model.
    void delivered(const QString& path);
    // Every request was dropped (another folder, an emptied gallery): the list asks again for what it shows.
    void requestsDropped();

private:
    void deliver(const core::ThumbnailResult& result, std::uint64_t generation);
    void updatePriority();

    GalleryTileModel* m_model;
    struct InFlight
    {
        int Row = -1; // where the tile stood when it was asked for
        std::uint32_t Height = 0;
    };
    // The pictures asked for and not delivered yet.
    QHash<QString, InFlight> m_inFlight;
    // Files written anew whose new picture has not come yet.
    QSet<QString> m_outdated;
    std::atomic<int> m_priority;
    std::unique_ptr<core::ThumbnailQueue> m_queue;
};

} // namespace mervane::ui
