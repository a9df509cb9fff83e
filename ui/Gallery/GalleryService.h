// The thumbnail gallery of the main view model: its tile model, the thumbnail workers, the loader, and
// the views that show them (the list and the host, which register themselves when QML creates them).
// The interface logic and the navigation reach it as IGalleryService; the gallery's own operations
// (GalleryFunctions, GalleryNavigation) find it through of(). GUI thread.
#pragma once

#include "core/Gallery/IThumbnailMaker.h"
#include "core/Gallery/ThumbnailQueue.h"
#include "ui/ViewModels/Services/IGalleryService.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace mervane::ui {

class GalleryAnimationControl;
class GalleryListBox;
class GalleryLoad;
class GalleryThumbnailLoader;
class GalleryTileModel;
class MainViewModel;

class GalleryService : public QObject, public IGalleryService
{
    Q_OBJECT

public:
    // Hands itself to the view model; without a maker the program's own is used.
    explicit GalleryService(MainViewModel* vm, std::shared_ptr<core::IThumbnailMaker> maker = {},
        int workers = core::ThumbnailQueue::defaultWorkerCount());
    ~GalleryService() override;

    // The gallery of a view model, or null.
    static GalleryService* of(const MainViewModel* vm);

    MainViewModel* viewModel() const { return m_vm; }
    GalleryTileModel* tiles() const { return m_tiles; }
    GalleryThumbnailLoader* thumbnails() const { return m_thumbnails; }
    GalleryLoad& load() const { return *m_load; }

    // The list view and the host view of the main view; null until QML has made them.
    GalleryListBox* list() const;
    void attachList(GalleryListBox* list);
    GalleryAnimationControl* host() const;
    void attachHost(GalleryAnimationControl* host);

    // The gallery was opened (true) or closed again while the picture on show is still having its
    // folder listed (a large folder): its tiles are loaded once the list is there, if it is still open.
    void loadWhenListed(bool wanted);
    bool isLoadWaitingForList() const { return m_loadWhenListed; }

    QCoro::Task<void> LoadGallery(QString folder) override;
    QCoro::Task<void> ReloadGalleryAsync(QString folder) override;
    QCoro::Task<void> CheckAndReloadGallery(QFileInfo file) override;
    QCoro::Task<void> CancelGalleryLoadAsync() override;
    void Clear() override;
    void CloseGallery() override;
    void CenterGallery() override;
    void CenterScrollToItem(int index) override;
    void ScrollToEnd() override;
    void ScrollToHome() override;
    void NavigateGallery(int direction) override;
    void NavigateGalleryToEnd(bool last) override;
    QCoro::Task<void> ScrollGallery(bool right) override;
    void ListingEnded() override;
    QString HighlightedFile() const override;

private:
    void carryOutWaitingLoad();

    QPointer<MainViewModel> m_vm;
    bool m_loadWhenListed = false;
    GalleryTileModel* m_tiles;
    GalleryThumbnailLoader* m_thumbnails;
    std::unique_ptr<GalleryLoad> m_load;
    QPointer<GalleryListBox> m_list;
    QPointer<GalleryAnimationControl> m_host;
};

} // namespace mervane::ui
