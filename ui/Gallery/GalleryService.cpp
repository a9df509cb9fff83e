/*
 * Holds the tile model, the thumbnail loader and the load together for one view model, and passes
 * calls on to them and to the static gallery functions. The list and the animation control are not
 * created here but attached from outside, so calls that reach them test for null. A load wanted
 * before the folder list exists waits as a flag: the index signals and ListingEnded each try it,
 * and it ends in a load, in closing the gallery, or dropped when no gallery is shown any more.
 */
#include "ui/Gallery/GalleryService.h"

#include "core/Gallery/ThumbnailMaker.h"
#include "ui/Gallery/GalleryAnimationControl.h"
#include "ui/Gallery/GalleryFunctions.h"
#include "ui/Gallery/GalleryListBox.h"
#include "ui/Gallery/GalleryLoad.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/Gallery/GalleryTrace.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

// GalleryLoad's constructor only stores the reference, so it can be given *this before the service
// is complete. The thumbnail loader takes m_tiles, which therefore has to be initialised, and so
// declared in the class, before m_thumbnails.
GalleryService::GalleryService(MainViewModel* vm, std::shared_ptr<core::IThumbnailMaker> maker, int workers)
    : m_vm(vm)
    , m_tiles(new GalleryTileModel(this))
    , m_thumbnails(new GalleryThumbnailLoader(
          m_tiles, maker ? std::move(maker) : std::make_shared<core::ThumbnailMaker>(), workers, this))
    , m_load(std::make_unique<GalleryLoad>(*this))
{
    if (vm) {
        vm->setGalleryService(this);
        // The picture's place in its list is set once the list is there.
        connect(vm->Orvixer(), &OrvixerModel::IndexChanged, this, &GalleryService::carryOutWaitingLoad,
            Qt::QueuedConnection);
        connect(vm->Orvixer(), &OrvixerModel::GetIndexChanged, this, &GalleryService::carryOutWaitingLoad,
            Qt::QueuedConnection);
    }
}

void GalleryService::loadWhenListed(bool wanted)
{
    m_loadWhenListed = wanted;
}

void GalleryService::carryOutWaitingLoad()
{
    if (!m_loadWhenListed || !ServiceCalls::CanNavigate(m_vm))
        return;
    // The flag is cleared first because filling the tiles sets the index again, and a queued call
    // coming from that must find nothing waiting.
    m_loadWhenListed = false;
    GalleryTrace::mark("list-ready");
    // Only a gallery still shown gets its tiles; the load's own guard refuses a second load.
    if (m_vm->Gallery()->IsFullGalleryOpen() || PreviewModeLogic::IsBottomGalleryVisible())
        GalleryFunctions::LoadCurrentFolder(m_vm);
}

void GalleryService::ListingEnded()
{
    if (!m_loadWhenListed || !m_vm)
        return;
    // The list may be ready before a queued index signal has been handled, so the waiting load is
    // tried at once.
    if (ServiceCalls::CanNavigate(m_vm)) {
        carryOutWaitingLoad();
        return;
    }
    // A newer navigation lists another folder: its list is the one the gallery waits for.
    if (NavigationManager::IsListing())
        return;
    m_loadWhenListed = false;
    GalleryTrace::mark("no-list");
    GalleryFunctions::CloseWithoutList(m_vm);
}

GalleryService::~GalleryService()
{
    // Another service may have been registered since, so only this one's own entry is removed.
    if (m_vm && m_vm->galleryService() == this)
        m_vm->setGalleryService(nullptr);
    if (m_list)
        m_list->detachGallery();
    if (m_host)
        m_host->detachGallery();
    // The workers stop before the tiles they fill go.
    delete m_thumbnails;
    // The load goes while this object can still serve as connection context, and its destructor
    // disconnects the lambdas that refer to it.
    m_load.reset();
}

GalleryService* GalleryService::of(const MainViewModel* vm)
{
    // The cast gives null both when no service is registered and when the registered one is of
    // another type, so callers have to test the result.
    return vm ? dynamic_cast<GalleryService*>(vm->galleryService()) : nullptr;
}

GalleryListBox* GalleryService::list() const
{
    return m_list;
}

GalleryAnimationControl* GalleryService::host() const
{
    return m_host;
}

void GalleryService::attachList(GalleryListBox* list)
{
    m_list = list;
}

void GalleryService::attachHost(GalleryAnimationControl* host)
{
    m_host = host;
}

QCoro::Task<void> GalleryService::LoadGallery(QString folder)
{
    return m_load->LoadGallery(std::move(folder));
}

QCoro::Task<void> GalleryService::ReloadGalleryAsync(QString folder)
{
    return m_load->ReloadGalleryAsync(std::move(folder));
}

QCoro::Task<void> GalleryService::CheckAndReloadGallery(QFileInfo file)
{
    return m_load->CheckAndReloadGallery(std::move(file));
}

QCoro::Task<void> GalleryService::CancelGalleryLoadAsync()
{
    return m_load->CancelGalleryLoadAsync();
}

void GalleryService::Clear()
{
    GalleryFunctions::Clear(m_vm);
}

void GalleryService::CloseGallery()
{
    GalleryFunctions::CloseGallery(m_vm);
}

void GalleryService::CenterGallery()
{
    GalleryFunctions::CenterGallery(m_vm);
}

void GalleryService::CenterScrollToItem(int index)
{
    GalleryNavigation::CenterScrollToItem(m_vm, index);
}

void GalleryService::ScrollToEnd()
{
    if (m_list)
        m_list->ScrollToEnd();
}

void GalleryService::ScrollToHome()
{
    if (m_list)
        m_list->ScrollToHome();
}

void GalleryService::NavigateGallery(int direction)
{
    GalleryNavigation::NavigateGallery(direction, m_vm);
}

void GalleryService::NavigateGalleryToEnd(bool last)
{
    GalleryNavigation::NavigateGalleryToEnd(last, m_vm);
}

QCoro::Task<void> GalleryService::ScrollGallery(bool right)
{
    return GalleryNavigation::ScrollGallery(m_vm, right);
}

} // namespace mervane::ui

namespace mervane::ui {

QString GalleryService::HighlightedFile() const
{
    if (!m_vm || !m_vm->Gallery()->IsFullGalleryOpen())
        return {};
    const int index = m_vm->Orvixer()->Index();
    // The highlight may lie outside the tiles: with 4 tiles, index 4 or -1 gives an empty string.
    return index >= 0 && index < m_tiles->count() ? m_tiles->pathAt(index) : QString();
}

} // namespace mervane::ui
