#include "ui/Gallery/GalleryThumbnailLoader.h"

#include "core/Gallery/GalleryLayout.h"
#include "core/Infrastructure/Dispatcher.h"
#include "ui/Gallery/GalleryLoad.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Gallery/GalleryTrace.h"

#include <QFileInfo>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace mervane::ui {

GalleryThumbnailLoader::GalleryThumbnailLoader(
    GalleryTileModel* model, std::shared_ptr<core::IThumbnailMaker> maker, int workers, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_priority(static_cast<int>(core::DispatcherPriority::Render))
{
    QPointer<GalleryThumbnailLoader> self(this);
    m_queue = std::make_unique<core::ThumbnailQueue>(
        std::move(maker), workers, [this, self](core::ThumbnailResult result, std::uint64_t generation) {
            const auto priority = static_cast<core::DispatcherPriority>(m_priority.load());
            core::Dispatcher::post(
                [self, result = std::move(result), generation] {
                    if (self)
                        self->deliver(result, generation);
                },
                priority);
        });
    connect(model, &QAbstractItemModel::modelReset, this, &GalleryThumbnailLoader::updatePriority);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GalleryThumbnailLoader::updatePriority);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GalleryThumbnailLoader::updatePriority);
    // Pictures made of what a file held before it was written anew are not delivered.
    connect(model, &GalleryTileModel::picturesOutdated, this, [this](const QStringList& paths) {
        for (const QString& path : paths) {
            m_queue->Cancel(path);
            m_inFlight.remove(path);
            m_outdated.insert(path);
        }
    });
    // The work for tiles that go stops.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row) {
            const QString path = m_model->pathAt(row);
            m_queue->Cancel(path);
            m_inFlight.remove(path);
            m_outdated.remove(path);
        }
    });
}

GalleryThumbnailLoader::~GalleryThumbnailLoader()
{
    // The workers stop before the model they deliver to can go.
    m_queue.reset();
}

std::uint32_t GalleryThumbnailLoader::requestHeight(double itemHeight, double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0;
    const double inner = std::isfinite(itemHeight) ? itemHeight - 2 * core::GalleryLayout::kPictureFrame : 0;
    const double pixels = std::clamp(std::ceil(inner * ratio), 1.0, 65504.0);
    return static_cast<std::uint32_t>(std::ceil(pixels / 32.0) * 32.0);
}

void GalleryThumbnailLoader::updatePriority()
{
    m_priority.store(static_cast<int>(GalleryLoad::GetDispatcherPriority(m_model->count())));
}

void GalleryThumbnailLoader::setWanted(const QList<int>& rows, std::uint32_t height)
{
    QSet<QString> wanted;
    wanted.reserve(rows.size());
    for (const int row : rows) {
        const QString path = m_model->pathAt(row);
        if (path.isEmpty())
            continue;
        wanted.insert(path);
        if (!m_model->needsThumbnail(row, height))
            continue;
        // Asked for already: it keeps its turn.
        const auto flying = m_inFlight.constFind(path);
        if (flying != m_inFlight.cend() && flying->Height >= height)
            continue;
        m_inFlight.insert(path, { row, height });
        m_queue->Request(path, height);
    }
    m_queue->Retain(wanted);
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        if (wanted.contains(it.key()))
            ++it;
        else
            it = m_inFlight.erase(it);
    }
}

void GalleryThumbnailLoader::cancelAll()
{
    m_queue->CancelAll();
    m_inFlight.clear();
    m_outdated.clear();
    Q_EMIT requestsDropped();
}

void GalleryThumbnailLoader::deliver(const core::ThumbnailResult& result, std::uint64_t generation)
{
    if (generation != m_queue->Generation())
        return;
    // Dropped while it travelled here (scrolled past, tile removed): finding its tile without the row
    // it was asked for would cost a look-up over the whole folder on the GUI thread.
    const auto flying = m_inFlight.constFind(result.Path);
    if (flying == m_inFlight.cend())
        return;
    // One made before the file was written anew (already on its way when it was cancelled) shows
    // the old contents: the request made since goes on.
    if (m_outdated.contains(result.Path)) {
        if (result.Read && !core::FileSnapshot::StillMatches(result.Path, result.Read))
            return;
        m_outdated.remove(result.Path);
    }
    const int hint = flying->Row;
    // A smaller picture made before a larger one was asked for keeps the larger request waiting.
    if (result.Height >= flying->Height)
        m_inFlight.erase(flying);
    GalleryTrace::markOnce("first-thumbnail");
    if (m_model->setThumbnail(result, hint))
        Q_EMIT delivered(result.Path);
}

} // namespace mervane::ui
