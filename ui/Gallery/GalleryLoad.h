// Fills the gallery's tile list with one tile per file of the folder list the viewer shows, empties
// or refills it when the folder or its order changes, and keeps the tiles in step with the list while
// files are added, deleted and renamed on disk.
//
// A load takes the folder list as it stands in one step on the GUI thread: the tiles exist at once
// (virtually; the list view builds only those it shows) and their pictures follow as the view asks for
// them. So the guard and the loading flag are one step (two loads can never both add tiles), a load of
// 100,000 files costs what a load of 1,000 does, and a changed folder cancels the thumbnail work of the
// old one. Only one load runs at a time and a load only starts into an empty list; anything that must
// show another list reloads (ReloadGalleryAsync). GUI thread.
#pragma once

#include "core/Infrastructure/Dispatcher.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPair>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <memory>
#include <optional>
#include <stop_token>

namespace mervane::ui {

class GalleryService;
class ImageIterator;
class MainViewModel;

class GalleryLoad
{
public:
    explicit GalleryLoad(GalleryService& gallery);
    ~GalleryLoad();

    bool IsLoading() const { return m_isLoading; }
    const std::optional<QString>& LoadingDirectory() const { return m_loadingDirectory; }

    // Fills the list for the folder; nothing when the guard refuses.
    QCoro::Task<void> LoadGallery(QString folder);
    // Cancels a running load, empties the list and loads again.
    QCoro::Task<void> ReloadGalleryAsync(QString folder);
    // After a file was opened outside the folder list: with no gallery shown the list is emptied,
    // otherwise it is loaded again for the file's folder.
    QCoro::Task<void> CheckAndReloadGallery(QFileInfo file);
    // Stops a running load and the thumbnail work and resets the state at once.
    QCoro::Task<void> CancelGalleryLoadAsync();

    // Whether a load may start: not loading, navigation possible, a folder that is not the one being
    // loaded, and an empty list.
    bool CanLoadGallery(const QString& folder) const;
    void PrepareGalleryUi();
    // Puts the current folder list into the tiles; throws OperationCanceled when the token is cancelled
    // or the list shown belongs to another folder.
    void CreateAndAddGalleryItems(const QString& folder, std::stop_token token);
    void CleanupAfterLoading(std::uint64_t load);

    // The priority at which tile work reaches the GUI thread: below 1,000 files Render, below 2,000
    // the default priority (with input), from 2,000 on Background (after input).
    static core::DispatcherPriority GetDispatcherPriority(int count);

private:
    void follow(const std::shared_ptr<ImageIterator>& iterator);
    void unfollow();
    void followListChanges(const QList<QPair<QString, QString>>& renamed, const QStringList& created);
    // A bottom gallery closes when a single file is left and opens again when a second one comes.
    void updateModeForCount(int before);

    GalleryService& m_gallery;
    bool m_isLoading = false;
    std::optional<QString> m_loadingDirectory;
    std::optional<std::stop_source> m_loadCancellation;
    // Identifies the load that owns the state above.
    std::uint64_t m_load = 0;
    std::weak_ptr<ImageIterator> m_followed;
    QMetaObject::Connection m_listChanged;
    QMetaObject::Connection m_filesChanged;
};

} // namespace mervane::ui
