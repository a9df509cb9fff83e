/*
 * Puts the navigation's current file list into the tile model and keeps the two in step
 * afterwards. A load passes the guard, claims the loading state under a new number, sets item
 * height and stretch, fills the tiles and gives the state back; nothing on that path suspends, so
 * it is over when the call returns. Filling also subscribes to the iterator's change signals,
 * which later update the tiles without a load. Because the guard refuses a list that has tiles, a
 * reload has to cancel and clear first.
 */
#include "ui/Gallery/GalleryLoad.h"

#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Gallery/GalleryTrace.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/GalleryStretchMode.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

namespace mervane::ui {
namespace {

// The folders a list may be shown for: the folder of the file it was opened from, and the folder
// listed (the root of a folder tree).
bool listBelongsTo(const QString& folder)
{
    // Either match is enough: in a folder tree the opened file may lie in a subfolder while the
    // iterator's source is the root. With neither a file nor an iterator the answer is no.
    const std::optional<QFileInfo> initial = NavigationManager::GetInitialFileInfo();
    if (initial && core::folderOf(core::fullPathOf(*initial)) == folder)
        return true;
    const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator();
    return iterator && iterator->Source().Folder == folder;
}

} // namespace

GalleryLoad::GalleryLoad(GalleryService& gallery)
    : m_gallery(gallery)
{ }

GalleryLoad::~GalleryLoad()
{
    // The connected lambdas capture this load, but their context object is the service, which is
    // still alive when its destructor resets the load. Without disconnecting, a later signal would
    // call into a destroyed object.
    unfollow();
}

core::DispatcherPriority GalleryLoad::GetDispatcherPriority(int count)
{
    // Each bound belongs to the lower priority: 999 gives Render, 1000 and 1999 give Default, 2000
    // gives Background.
    if (count < 1000)
        return core::DispatcherPriority::Render;
    if (count < 2000)
        return core::DispatcherPriority::Default;
    return core::DispatcherPriority::Background;
}

bool GalleryLoad::CanLoadGallery(const QString& folder) const
{
    if (m_isLoading || !ServiceCalls::CanNavigate(m_gallery.viewModel()) || folder.isEmpty())
        return false;
    if (m_loadingDirectory && *m_loadingDirectory == folder)
        return false;
    return m_gallery.tiles()->count() <= 0;
}

void GalleryLoad::PrepareGalleryUi()
{
    MainViewModel* vm = m_gallery.viewModel();
    GalleryViewModel* gallery = vm->Gallery();
    if (PreviewModeLogic::IsBottomGalleryVisible() && !gallery->IsFullGalleryOpen())
        gallery->GalleryItem()->setItemHeight(gallery->GalleryItem()->BottomGalleryItemHeight());
    GalleryStretchMode::DetermineStretchMode(vm);
}

void GalleryLoad::CreateAndAddGalleryItems(const QString& folder, std::stop_token token)
{
    core::throwIfStopRequested(token);
    const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator();
    if (!iterator || iterator->IsDisposed() || iterator->Count() == 0)
        return;
    // The folder shown changed before the load could start: nothing of the old one is shown.
    if (!listBelongsTo(folder))
        throw core::OperationCanceled {};
    m_gallery.tiles()->setFiles(iterator->FileListSnapshot());
    GalleryTrace::mark("model-ready");
    follow(iterator);
    MainViewModel* vm = m_gallery.viewModel();
    vm->Orvixer()->setIndex(iterator->CurrentIndex());
    // The current tile goes to the middle once everything else pending has run.
    QPointer<MainViewModel> alive(vm);
    core::Dispatcher::post(
        [alive] {
            if (alive)
                GalleryFunctions::CenterGallery(alive);
        },
        core::DispatcherPriority::Idle);
}

QCoro::Task<void> GalleryLoad::LoadGallery(QString folder)
{
    // The guard and the flag are one step on the GUI thread: no second load can pass in between.
    if (!CanLoadGallery(folder))
        co_return;
    m_isLoading = true;
    m_loadingDirectory = folder;
    m_loadCancellation.emplace();
    // Numbering the load lets CleanupAfterLoading tell the owner from an older load: if load 3
    // ends after load 4 has started, 3 no longer equals m_load and the state stays with load 4.
    const std::uint64_t load = ++m_load;
    const std::stop_token token = m_loadCancellation->get_token();
    bool clear = false;
    try {
        PrepareGalleryUi();
        CreateAndAddGalleryItems(folder, token);
    } catch (const core::OperationCanceled&) {
        clear = true;
    } catch (...) {
        // Other failures end the load quietly; what was made stays.
    }
    if (clear)
        GalleryFunctions::Clear(m_gallery.viewModel());
    CleanupAfterLoading(load);
}

// lifetime: CancelGalleryLoadAsync ends without waiting, so nothing runs in between
QCoro::Task<void> GalleryLoad::ReloadGalleryAsync(QString folder)
{
    QCoro::Task<void> cancel = CancelGalleryLoadAsync();
    // Cancelling resets the loading flag and Clear empties the tiles; LoadGallery's guard checks
    // both, so leaving out either step could make the load return without doing anything.
    co_await std::move(cancel);
    GalleryFunctions::Clear(m_gallery.viewModel());
    QCoro::Task<void> load = LoadGallery(folder);
    co_await std::move(load);
}

QCoro::Task<void> GalleryLoad::CheckAndReloadGallery(QFileInfo file)
{
    MainViewModel* vm = m_gallery.viewModel();
    GalleryViewModel* gallery = vm->Gallery();
    // With neither the strip nor the full gallery shown nothing is loaded, and tiles left from
    // another folder would block the next load, so they are removed.
    if (!PreviewModeLogic::IsBottomGalleryVisible() && !gallery->IsFullGalleryOpen()) {
        if (!GalleryFunctions::IsGalleryEmpty(vm))
            GalleryFunctions::Clear(vm);
        co_return;
    }
    const GalleryMode mode = gallery->GalleryMode();
    // Past the test above, a full gallery that is not open means the strip is visible, so a closed
    // or closing mode is turned into an opening one; other modes are left alone.
    if (!gallery->IsFullGalleryOpen()
        && (mode == GalleryMode::FullToClosed || mode == GalleryMode::BottomToClosed || mode == GalleryMode::Closed))
        gallery->setGalleryMode(GalleryMode::ClosedToBottom);
    QCoro::Task<void> reload = ReloadGalleryAsync(core::folderOf(core::fullPathOf(file)));
    co_await std::move(reload);
}

QCoro::Task<void> GalleryLoad::CancelGalleryLoadAsync()
{
    if (m_loadCancellation)
        m_loadCancellation->request_stop();
    m_gallery.thumbnails()->cancelAll();
    // Passing the current number always satisfies the owner check, so the state is free when this
    // call returns and a reload can start straight after it.
    CleanupAfterLoading(m_load);
    co_return;
}

void GalleryLoad::CleanupAfterLoading(std::uint64_t load)
{
    // Only the load that owns the state resets it; a cancelled load ending late leaves a newer one alone.
    if (load != m_load)
        return;
    m_isLoading = false;
    m_loadCancellation.reset();
    m_loadingDirectory.reset();
}

void GalleryLoad::follow(const std::shared_ptr<ImageIterator>& iterator)
{
    // Loading from the same iterator again keeps its connections; connecting twice would run
    // followListChanges twice for each signal.
    if (m_followed.lock() == iterator)
        return;
    unfollow();
    m_followed = iterator;
    ImageIterator* raw = iterator.get();
    m_filesChanged = QObject::connect(raw, &ImageIterator::filesChanged, &m_gallery,
        [this](const QList<QPair<QString, QString>>& renamed, const QStringList& created) {
            followListChanges(renamed, created);
        });
    m_listChanged
        = QObject::connect(raw, &ImageIterator::fileListChanged, &m_gallery, [this] { followListChanges({}, {}); });
}

void GalleryLoad::unfollow()
{
    QObject::disconnect(m_filesChanged);
    QObject::disconnect(m_listChanged);
    m_followed.reset();
}

void GalleryLoad::followListChanges(const QList<QPair<QString, QString>>& renamed, const QStringList& created)
{
    const std::shared_ptr<ImageIterator> iterator = m_followed.lock();
    GalleryTileModel* tiles = m_gallery.tiles();
    // Only the list the tiles were made from is followed; an emptied gallery waits for its next load.
    if (!iterator || iterator != NavigationManager::CurrentIterator() || tiles->count() == 0)
        return;
    const int before = tiles->count();
    tiles->followList(iterator->FileListSnapshot(), renamed, created);
    updateModeForCount(before);
}

void GalleryLoad::updateModeForCount(int before)
{
    MainViewModel* vm = m_gallery.viewModel();
    GalleryViewModel* gallery = vm->Gallery();
    if (!PreviewModeLogic::IsBottomGalleryVisible() || gallery->IsFullGalleryOpen())
        return;
    const int count = m_gallery.tiles()->count();
    const GalleryMode mode = gallery->GalleryMode();
    // Only a step between one and several tiles acts: 5 to 1 closes the strip and highlights the
    // one tile left, 1 to 2 reopens it if its mode was a closing one, and 5 to 3 or 2 to 0 changes
    // nothing.
    if (count == 1 && before > 1) {
        gallery->setGalleryMode(GalleryMode::BottomToClosed);
        vm->Orvixer()->setIndex(0);
    } else if (count > 1 && before <= 1 && (mode == GalleryMode::FullToClosed || mode == GalleryMode::BottomToClosed)) {
        gallery->setGalleryMode(GalleryMode::ClosedToBottom);
    }
}

} // namespace mervane::ui
