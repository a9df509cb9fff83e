/*
 * Puts the first picture on show and then builds the list, cache and gallery around it. Prefetch
 * can start the header read and the decode on the pool ahead of time; QuickLoadAsync collects that
 * work when the path matches, else starts its own, and chooses the single or the side-by-side
 * route, leaving archives and non-files to NavigationManager. Except for a TIFF shown by its
 * pages, both routes write the picture through SetOrvixerValues, and both end in
 * StartPreloaderAndGalleryAsync. They give way when ImageLoader's token, taken at their start, is
 * stopped.
 */
#include "ui/Navigation/QuickLoad.h"

#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/ImageProbe.h"
#include "core/Imaging/ReductionGate.h"
#include "core/Imaging/TiffErrorRouting.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/StartUpTrace.h"
#include "core/Navigation/FilePaths.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/ImageViewing/TitleManager.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/INavigationHistory.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <utility>

namespace mervane::ui {
namespace {

// Work begun before the load was asked for. The path is the key that the later load must match
// exactly; the two futures run independently, so the header can be used while the decode is still
// going on.
struct Prefetched
{
    QString path;
    QFuture<QuickLoad::Probe> probe;
    QFuture<core::ImageModelPtr> model;
};

// One slot, made on first use. It has no lock, so Prefetch and QuickLoadAsync must run on the same
// thread; the pool tasks touch only their own futures.
std::optional<Prefetched>& prefetched()
{
    static std::optional<Prefetched> early;
    return early;
}

// The prefetch for path, once; any other is dropped.
std::optional<Prefetched> takePrefetched(const QString& path)
{
    // The slot is emptied before the paths are compared. With a.jpg prefetched and b.jpg asked
    // for, the a.jpg entry is lost, and a later load of a.jpg reads it afresh. Letting go of the
    // futures neither waits for their tasks nor stops them.
    std::optional<Prefetched> early = std::exchange(prefetched(), std::nullopt);
    if (early && early->path != path)
        return std::nullopt;
    return early;
}

// Serves twice in a load: with the header's size before the pixels arrive, and with the decoded
// size afterwards. The display service is optional.
void setSize(MainViewModel* vm, int width, int height)
{
    vm->Orvixer()->setPixelWidth(width);
    vm->Orvixer()->setPixelHeight(height);
    if (IImageDisplayService* display = vm->imageDisplayService())
        display->SetSizeOf(width, height);
}

} // namespace

// Runs on a pool thread, so it must not touch the view model. The first reader counts all or
// nothing, since probe is assigned only after probeFile has returned; the second fills in the size
// alone and leaves the orientation as it was.
QuickLoad::Probe QuickLoad::readHeader(const QFileInfo& file)
{
    Probe probe;
    try {
        const core::ImageProbe header = core::ImageProbe::probeFile(file, core::ImageTrust::Trusted);
        probe = Probe { header.Size, header.Orientation };
    } catch (...) {
        // A header that cannot be read counts as 0 by 0.
    }
    // The formats Qt reads leave their size to the decoder; their header holds it.
    if (probe.Size.isEmpty()) {
        // Must outlive the reader on the next line, which is a temporary and is gone before this
        // scope ends.
        const core::TiffErrorRouting::ForeignReaderScope foreignReader;
        probe.Size = QImageReader(file.filePath()).size();
    }
    // One negative side makes a size invalid: -1 by 600 becomes the default -1 by -1, so no
    // half-read size gets out.
    if (!probe.Size.isValid())
        probe.Size = QSize();
    return probe;
}

void QuickLoad::Prefetch(const QString& path)
{
    // An earlier prefetch is forgotten even when this path turns out not to be prefetched, so the
    // slot cannot hold work for an older request.
    prefetched().reset();
    const QFileInfo file(path);
    // These take routes that would not use the early decode: NavigationManager opens an archive, a
    // TIFF may be shown by its pages, and side-by-side viewing decodes for itself.
    if (!file.isFile() || core::SupportedFiles::IsArchive(path) || core::TiffManager::IsTiff(file)
        || settings::imageScaling().ShowImageSideBySide)
        return;
    // The decoder in force now: the composition root has set it up by the time this runs.
    const NavigationEnvironment::Decoder decoder = NavigationEnvironment::decoderInForce();
    const QFileInfo copy = core::privateCopy(file);
    Prefetched early;
    early.path = path;
    early.probe = QtConcurrent::run([copy] {
        Probe probe = readHeader(copy);
        core::StartUpTrace::mark("headerRead");
        return probe;
    });
    // The first picture is wanted on screen soonest: one larger than the screen is decoded straight
    // to its display copy (a fraction of the work of a full decode and its reduction), and read in
    // full only when the view is zoomed past the copy.
    early.model = QtConcurrent::run([copy, decoder, keep = NavigationEnvironment::displayCopyOnly()] {
        // Held until the lambda returns, so it covers the whole decode.
        const core::ReductionGate::Urgent urgent;
        core::StartUpTrace::mark("decodeStarted");
        // An empty stop token can never ask for a stop: a dropped prefetch still decodes to its
        // end, and only its result is lost.
        core::ImageModelPtr model = decoder(copy, std::stop_token(), keep);
        core::StartUpTrace::mark("decodeFinished");
        return model;
    });
    prefetched() = std::move(early);
}

// The path may be an image, an archive, a folder or other text; only an existing file that is no
// archive is read here. lastFile travels on to InitializeImageIterator as rememberStartFolder.
QCoro::Task<void> QuickLoad::QuickLoadAsync(MainViewModel* vm, QString path, bool lastFile)
{
    if (!vm)
        co_return;
    // Turns null if the view model is destroyed while this coroutine is suspended, so it is tested
    // after an await before vm is used again.
    QPointer<MainViewModel> alive(vm);
    std::optional<Prefetched> early = takePrefetched(path);
    try {
        const QFileInfo file(path);
        if (file.isFile() && !core::SupportedFiles::IsArchive(path)) {
            Probe probe;
            if (early) {
                // Read long ago at the usual start: the load still goes on from the event loop,
                // after the start-up sequence that began it has ended.
                auto probeRead = core::awaitFuture(early->probe);
                probe = co_await std::move(probeRead);
            } else {
                auto headerTask = core::runOnPool({}, [copy = core::privateCopy(file)] { return readHeader(copy); });
                probe = co_await std::move(headerTask);
            }
            if (!alive)
                co_return;
            // Must come before the list is made, because InitializeImageIterator builds it for the
            // file the model holds.
            vm->Orvixer()->setFileInfo(file);
            // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
            // can hold.
            const qint64 pixels = static_cast<qint64>(probe.Size.width()) * probe.Size.height();
            if (pixels > LargeImagePixels || settings::imageScaling().ShowImageSideBySide)
                vm->MainWindow()->setIsLoadingIndicatorShown(true);
            if (settings::imageScaling().ShowImageSideBySide) {
                auto sideBySideLoadingAsyncTask = SideBySideLoadingAsync(vm, file, probe, lastFile);
                co_await std::move(sideBySideLoadingAsyncTask);
            } else {
                // Stays empty without a prefetch, which makes SetSingleImageAsync start the decode
                // itself.
                Decoded decoded;
                if (early)
                    decoded = early->model;
                auto singeImageLoadingAsyncTask = SingeImageLoadingAsync(vm, file, probe, lastFile, decoded);
                co_await std::move(singeImageLoadingAsyncTask);
            }
            if (!alive)
                co_return;
            auto ensurePreviewWindowStateAfterShowAsyncTask = EnsurePreviewWindowStateAfterShowAsync(alive);
            co_await std::move(ensurePreviewWindowStateAfterShowAsyncTask);
            if (!alive)
                co_return;
            // The side-by-side route sets neither index itself, so both are read here from the
            // iterator now in the slot.
            alive->Orvixer()->setGetIndex(NavigationManager::GetNonZeroIndex());
            alive->Orvixer()->setIndex(NavigationManager::GetCurrentIndex());
            co_return;
        }
        vm->MainWindow()->setIsLoadingIndicatorShown(true);
        if (file.isFile()) {
            auto loadPicFromArchiveAsyncTask = NavigationManager::LoadPicFromArchiveAsync(path, vm);
            co_await std::move(loadPicFromArchiveAsyncTask);
        } else {
            // Folders, URLs and missing paths all fail isFile and arrive here as plain text.
            auto loadPicFromStringAsyncTask = NavigationManager::LoadPicFromStringAsync(path, vm);
            co_await std::move(loadPicFromStringAsyncTask);
        }
        if (!alive)
            co_return;
        auto ensurePreviewWindowStateAfterShowAsyncTask2 = EnsurePreviewWindowStateAfterShowAsync(alive);
        co_await std::move(ensurePreviewWindowStateAfterShowAsyncTask2);
        if (alive && settings::window().AutoFit) {
            if (core::IPlatformWindowService* window = alive->PlatformWindowService())
                window->CenterWindowOnScreen();
        }
    } catch (const std::exception& error) {
        // Nothing may leave the first load half-way with the indicator spinning.
        qCDebug(lcNavigation) << "the first load failed:" << error.what();
        // The exception may come after a suspension, when the view model is already gone; then
        // there is nothing left to reset or to show a message in.
        if (alive) {
            alive->MainWindow()->setIsLoadingIndicatorShown(false);
            ErrorHandling::ShowMessage(alive, QString::fromUtf8(error.what()));
            ErrorHandling::ShowStartUpMenu(alive);
        }
    }
}

// A TIFF waits for the list first, because the page check takes the file's index. Other pictures
// are shown without waiting for the list, and only the index, title, cache and gallery wait for
// it.
QCoro::Task<void> QuickLoad::SingeImageLoadingAsync(
    MainViewModel* vm, QFileInfo file, Probe probe, bool lastFile, Decoded decoded)
{
    QPointer<MainViewModel> alive(vm);
    // Opening something else meanwhile takes over: the first image's list, cache and gallery stay out.
    const std::stop_token overtaken = ImageLoader::currentToken();
    if (core::TiffManager::IsTiff(file)) {
        auto initializeImageIteratorTask = NavigationManager::InitializeImageIterator(vm, lastFile);
        co_await std::move(initializeImageIteratorTask);
        if (!alive || overtaken.stop_requested())
            co_return;
        auto tiffTask = NavigationManager::CheckIfTiffAndUpdate(vm, file, NavigationManager::GetCurrentIndex());
        // False sends the file on to the ordinary decode below. InitializeImageIterator is then
        // called a second time, which does nothing when the slot is already filled.
        if (co_await std::move(tiffTask)) {
            if (!alive)
                co_return;
            // The first page is already on show, so the model for the cache is put together from
            // the shown image and the header instead of a second decode. value<QImage>() gives a
            // null image if the source holds another type.
            auto model = std::make_shared<core::ImageModel>();
            model->Image = alive->Orvixer()->ImageSource().value<QImage>();
            model->FileInfo = file;
            model->ReadSnapshot = alive->Orvixer()->seenSnapshotOf(core::fullPathOf(file));
            model->PixelWidth = probe.Size.width();
            model->PixelHeight = probe.Size.height();
            model->Type = core::ImageType::Bitmap;
            model->ExifOrientation = probe.Orientation;
            model->Format = QStringLiteral("TIFF");
            auto startPreloaderAndGalleryAsyncTask = StartPreloaderAndGalleryAsync(alive, model, file);
            co_await std::move(startPreloaderAndGalleryAsyncTask);
            co_return;
        }
    }
    if (!alive)
        co_return;
    // The folder is listed while the image is decoded and shown; neither waits for the other.
    QCoro::Task<void> listing = NavigationManager::InitializeImageIterator(vm, lastFile);
    // A QCoro task starts running when it is called, not when it is awaited, so the listing is
    // already under way here.
    QCoro::Task<core::ImageModelPtr> showing = SetSingleImageAsync(vm, file, probe, std::move(decoded));
    // Both tasks are awaited before the test below, so neither is left running behind this method
    // when it returns early.
    const core::ImageModelPtr model = co_await std::move(showing);
    co_await std::move(listing);
    if (!alive || overtaken.stop_requested())
        co_return;
    alive->Orvixer()->setGetIndex(NavigationManager::GetNonZeroIndex());
    alive->Orvixer()->setIndex(NavigationManager::GetCurrentIndex());
    if (model && UpdateImage::isUnreadable(*model))
        TitleManager::ShowUnreadable(alive, file, model->FailureReason);
    else if (IImageDisplayService* display = alive->imageDisplayService())
        display->SetTitle();
    auto startPreloaderAndGalleryAsyncTask2 = StartPreloaderAndGalleryAsync(alive, model, file);
    co_await std::move(startPreloaderAndGalleryAsyncTask2);
}

// Returns the model even when it was not put on show, so the caller has to test the view model and
// its own token again.
QCoro::Task<core::ImageModelPtr> QuickLoad::SetSingleImageAsync(
    MainViewModel* vm, QFileInfo file, Probe probe, Decoded decoded)
{
    QPointer<MainViewModel> alive(vm);
    // Taken before the first await: a token fetched later could belong to the load that took over
    // and would not tell of it.
    const std::stop_token overtaken = ImageLoader::currentToken();
    vm->Orvixer()->setExifOrientation(probe.Orientation);
    // With the window following the image, it takes the header's size before the pixels arrive.
    if (settings::window().AutoFit) {
        setSize(vm, probe.Size.width(), probe.Size.height());
        if (core::IPlatformWindowService* window = vm->PlatformWindowService())
            window->CenterWindowOnScreen();
    }
    core::ImageModelPtr model;
    // A prefetched decode may be finished already or still running; awaiting its future covers
    // both.
    if (decoded) {
        auto decodeDone = core::awaitFuture(*decoded);
        model = co_await std::move(decodeDone);
    } else {
        auto decodeTask = NavigationEnvironment::decodeOnPool(file);
        model = co_await std::move(decodeTask);
    }
    auto drawable = UpdateImage::DrawableAsync(std::move(model));
    model = co_await std::move(drawable);
    // A picture opened meanwhile stays on show.
    if (!alive || overtaken.stop_requested())
        co_return model;
    core::StartUpTrace::mark("pictureReceived");
    SetOrvixerValues(alive, *model, file);
    core::StartUpTrace::mark("pictureOnShow");
    alive->MainWindow()->setIsLoadingIndicatorShown(false);
    // Sized again from the decoded image: also when the header could not be read.
    setSize(alive, model->PixelWidth, model->PixelHeight);
    co_return model;
}

// The list comes first here, since the second picture is the next entry in it and there is none
// without an iterator.
QCoro::Task<void> QuickLoad::SideBySideLoadingAsync(MainViewModel* vm, QFileInfo file, Probe probe, bool lastFile)
{
    QPointer<MainViewModel> alive(vm);
    const std::stop_token overtaken = ImageLoader::currentToken();
    auto initializeImageIteratorTask = NavigationManager::InitializeImageIterator(vm, lastFile);
    co_await std::move(initializeImageIteratorTask);
    if (!alive || overtaken.stop_requested())
        co_return;
    auto decodeTask = NavigationEnvironment::decodeOnPool(file);
    const core::ImageModelPtr decoded = co_await std::move(decodeTask);
    auto drawable = UpdateImage::DrawableAsync(decoded);
    const core::ImageModelPtr model = co_await std::move(drawable);
    auto getNextPreLoadValueAsyncTask = NavigationManager::GetNextPreLoadValueAsync();
    const core::PreLoadValuePtr next = co_await std::move(getNextPreLoadValueAsyncTask);
    // Without a next entry a null model is passed on. A null second means one picture below: an
    // empty secondary source, a second size of 0 by 0 and the ordinary title.
    auto secondDrawable = UpdateImage::DrawableAsync(next ? next->ImageModel() : nullptr);
    const core::ImageModelPtr second = co_await std::move(secondDrawable);
    // One test is enough for the awaits above, as the view model is not touched between them.
    if (!alive || overtaken.stop_requested())
        co_return;
    OrvixerModel* orvixer = alive->Orvixer();
    orvixer->setSecondaryImageSource(second ? OrvixerModel::imageSourceOf(*second) : QVariant());
    SetOrvixerValues(alive, *model, file);
    if (IImageDisplayService* display = alive->imageDisplayService()) {
        // Each side falls back by itself when the header gave nothing positive: a header of -1 by
        // -1 and a decoded 800 by 600 give 800 by 600.
        const int width = probe.Size.width() > 0 ? probe.Size.width() : model->PixelWidth;
        const int height = probe.Size.height() > 0 ? probe.Size.height() : model->PixelHeight;
        display->SetSideBySideSize(
            width, height, second ? second->PixelWidth : 0, second ? second->PixelHeight : 0, orvixer->RotationAngle());
        if (second)
            display->SetSideBySideTitle(*model, *second);
        else
            display->SetTitle();
    }
    auto startPreloaderAndGalleryAsyncTask = StartPreloaderAndGalleryAsync(alive, model, file);
    co_await std::move(startPreloaderAndGalleryAsyncTask);
}

// Has no await, so the model's values change together as far as other coroutines on this thread
// can tell. The decoded orientation replaces the one from the header, and a missing format becomes
// an empty string.
void QuickLoad::SetOrvixerValues(MainViewModel* vm, const core::ImageModel& model, const QFileInfo& file)
{
    OrvixerModel* orvixer = vm->Orvixer();
    // The file before the picture and its kind: an animation is played from its file.
    orvixer->setFileInfo(file);
    // Records which state of the file the picture was read from; seenSnapshotOf gives such a
    // record back by full path.
    orvixer->setSeenFile(core::fullPathOf(file), model.ReadSnapshot);
    orvixer->setImageSource(OrvixerModel::imageSourceOf(model));
    orvixer->setImageType(model.Type);
    orvixer->setRotationAngle(0);
    orvixer->setPixelWidth(model.PixelWidth);
    orvixer->setPixelHeight(model.PixelHeight);
    orvixer->setFormat(model.Format.value_or(QString()));
    orvixer->setExifOrientation(model.ExifOrientation);
    orvixer->setIsSingleImage(false);
}

// Expects a view model that is alive, which the callers test first. The model may be null or
// without an image; it is then not added to the cache, but the rest still runs.
QCoro::Task<void> QuickLoad::StartPreloaderAndGalleryAsync(MainViewModel* vm, core::ImageModelPtr model, QFileInfo file)
{
    vm->MainWindow()->setIsLoadingIndicatorShown(false);
    INavigationHistory* history = NavigationEnvironment::current().history;
    // A file is left out of the history while a temporary path is set.
    if (history && settings::navigation().IsFileHistoryEnabled
        && core::TempFileHelper::TempFilePath().trimmed().isEmpty())
        history->Add(core::fullPathOf(file));
    if (const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator()) {
        // The first image is not decoded a second time.
        if (model && model->hasImage() && !iterator->GetCurrentPreLoadValue())
            iterator->Add(iterator->CurrentIndex(), model);
        // A list of one file has no neighbour to preload and no progress to show.
        if (iterator->Count() >= 2) {
            if (settings::ui().IsTaskbarProgressEnabled) {
                if (core::IPlatformWindowService* window = vm->PlatformWindowService())
                    window->SetTaskbarProgress(iterator->CurrentIndex(), iterator->Count());
            }
            iterator->PreloadAsync();
        }
    }
    // With the interface hidden, the gallery is loaded only if it is set to show there too.
    if (PreviewModeLogic::IsBottomGalleryVisible()
        && (vm->MainWindow()->IsUIShown() || settings::gallery().ShowBottomGalleryInHiddenUI)) {
        if (IGalleryService* gallery = vm->galleryService()) {
            // The mode is set before loading starts. The load's result is dropped, so this method
            // does not wait for the gallery.
            vm->Gallery()->setGalleryMode(GalleryMode::BottomNoAnimation);
            (void)gallery->LoadGallery(core::folderOf(core::fullPathOf(file)));
        }
    }
    // The body has no co_await, so this statement is what makes the function a coroutine.
    co_return;
}

// Does nothing outside preview mode. It uses vm without a test, so callers check that it is alive
// first.
QCoro::Task<void> QuickLoad::EnsurePreviewWindowStateAfterShowAsync(MainViewModel* vm)
{
    if (!settings::ui().PreviewMode)
        co_return;
    if (core::IPlatformWindowService* window = vm->PlatformWindowService()) {
        auto fullscreenTask = window->Fullscreen(false);
        co_await std::move(fullscreenTask);
    }
}

} // namespace mervane::ui
