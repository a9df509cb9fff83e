/*
 * Steps through a list of image files and keeps the list, the current index and a cache of decoded
 * pictures in agreement. A direction becomes an index in GetIteration; IterateToIndex then takes
 * the picture from the cache or decodes it, and showStep displays it and starts the next preload
 * pass. Changes on disk are gathered for a short while and applied as one batch by applyChanges.
 * The cache is keyed by list index, so a new list has to be followed by a resynchronization or a
 * clearing of the cache. Coroutines check after their awaits whether a newer step or Dispose has
 * overtaken them.
 */
#include "ui/Navigation/ImageIterator.h"
#include "ui/ImageViewing/TitleManager.h"

#include "core/Config/Rules/ImageListRoot.h"
#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/FileListOptions.h"
#include "core/FileHandling/SortFilesBy.h"
#include "core/FileHandling/SupportedFiles.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/JpegDecoderBuffers.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/IterationRules.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/INavigationHistory.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/PreLoadWait.h"
#include "ui/Navigation/TiffPageNavigator.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"
#include "ui/ViewModels/Services/IImageDisplayService.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <atomic>

namespace mervane::ui {
namespace {

// The longest wait for a picture that the preloader is already decoding: 60'000 ms is one minute.
// It is atomic, so it can be read and set without a lock.
std::atomic<std::int64_t> waitLimitMs { 60'000 };

// The settings' depth of the preload window, clamped as it is read: a hand-edited file may hold any
// number.
core::PreLoaderIterations iterationsFromSettings()
{
    const core::Navigation& navigation = settings::navigation();
    return core::PreLoaderIterations::clamped(navigation.PositiveIterations, navigation.NegativeIterations);
}

// The number of pictures kept ready around the current one, which is not counted: a depth of 6
// forward and 4 back gives 10.
int preloadWindow()
{
    const core::PreLoaderIterations iterations = iterationsFromSettings();
    return iterations.Positive + iterations.Negative;
}

bool sideBySide()
{
    return settings::imageScaling().ShowImageSideBySide;
}

bool looping()
{
    return settings::ui().Looping;
}

core::PreLoader::BudgetedLoader preloaderLoader()
{
    // The environment's decoder as it is when the load runs (tests swap it).
    return &NavigationEnvironment::decodeNow;
}

// The default parallelism is evaluated anew at each call. Dispose passes 1 for the replacement it
// leaves behind.
std::unique_ptr<core::PreLoader> makePreloader(int parallelism = core::PreLoaderConfig::PreLoadParallelism())
{
    return std::make_unique<core::PreLoader>(
        preloaderLoader(), iterationsFromSettings(), core::PreLoaderConfig::FullResolutionBudget(), parallelism);
}

} // namespace

// The list is already made and index is the place of the file in it, negative when the file was
// not listed. The view model may be null; the iterator then keeps its list but shows nothing.
ImageIterator::ImageIterator(const QFileInfo& file, FileList list, int index, ListSource source, MainViewModel* vm)
    : m_vm(vm)
    , m_list(std::move(list))
    , m_currentIndex(index)
    , m_source(std::move(source))
    , m_preloader(makePreloader())
    , m_isWatcherEnabled(settings::navigation().IsFileWatcherEnabled)
{
    // The timer runs once per batch: the first change starts it and later ones join the batch
    // without restarting it.
    m_changeTimer.setSingleShot(true);
    m_changeTimer.setInterval(ChangeGatheringDelay);
    // The coroutine is started and left to run; it holds a reference to the iterator by itself, so
    // nobody has to wait for it.
    connect(&m_changeTimer, &QTimer::timeout, this, [this] { (void)applyChanges(); });
    connect(&m_preloadPassWatcher, &QFutureWatcherBase::finished, this, [this] {
        if (!m_preloadAgain)
            return;
        // Cleared before the call, because PreloadAsync may be skipped again and then sets the
        // flag anew.
        m_preloadAgain = false;
        PreloadAsync();
    });
    writeCount();
    InitiateFileSystemWatcher(file);
    if (m_vm) {
        // The signal reports changes alone, so a gallery that is already open is taken into
        // account by one direct call.
        connect(m_vm->Gallery(), &GalleryViewModel::IsFullGalleryOpenChanged, this, &ImageIterator::followGalleryCover);
        followGalleryCover();
    }
}

// Tells the preloader whether the full gallery hides the picture. Without a view model the picture
// counts as uncovered.
void ImageIterator::followGalleryCover()
{
    const bool covered = m_vm && m_vm->Gallery()->IsFullGalleryOpen();
    m_preloader->setPictureCovered(covered);
    // Nothing is decoded for the picture while it is covered: the decoders' idle buffers go too.
    if (covered)
        core::JpegDecoderBuffers::releaseKeptBuffers();
}

ImageIterator::~ImageIterator()
{
    Dispose();
}

// Decides which folder is listed for a file. Without rememberStartFolder it is the file's own
// folder; otherwise the rules choose the root from the remembered start folder, the subfolder
// setting and whether an archive is being browsed. Call it on the GUI thread, since it reads the
// settings.
ImageIterator::ListSource ImageIterator::listSourceFor(const QFileInfo& file, bool rememberStartFolder)
{
    const QString path = core::fullPathOf(file);
    const bool subfolders = settings::sorting().IncludeSubDirectories;
    if (!rememberStartFolder)
        return { core::folderOf(path), subfolders };
    core::ImageListRootInputs inputs;
    inputs.FilePath = path;
    inputs.FileFolder = core::folderOf(path);
    inputs.IncludeSubDirectories = subfolders;
    inputs.StartUpDirectory = settings::record().StartUp->StartUpDirectory;
    inputs.BrowsingArchive = !core::ArchiveExtraction::TempFolderPath().isEmpty();
    return { QDir::cleanPath(core::rootOfNewImageList(inputs)), subfolders };
}

// Copies the sorting settings into a value that can be handed to a worker. The subfolder choice
// comes from the source and not from the settings, so a list is refreshed the way it was made,
// even if the setting has changed since.
core::FileListOptions ImageIterator::ListOptionsFor(const ListSource& source, std::stop_token stop)
{
    core::FileListOptions options;
    const core::Sorting& sorting = settings::sorting();
    options.SortPreference = sorting.SortPreference;
    options.Ascending = sorting.Ascending;
    options.IncludeSubDirectories = source.IncludeSubfolders;
    options.TempFilePath = core::TempFileHelper::TempFilePath();
    options.Stop = std::move(stop);
    return options;
}

// The counter is held by a shared pointer: the copy of the options captured by the worker raises
// the same number that the caller reads after the listing.
core::FileListOptions ImageIterator::CountingLeftOut(core::FileListOptions options)
{
    options.LeftOut = std::make_shared<std::atomic<int>>(0);
    return options;
}

// Call this after the listing has ended, with the options that were given to it or a copy. Nothing
// is said when no counter was set, when the count is 0 or when the listing was stopped.
void ImageIterator::TellLeftOut(MainViewModel* vm, const core::FileListOptions& options)
{
    // Listed under the text of their names they would open other files: they are left out, and said so.
    if (vm && options.LeftOut && options.LeftOut->load() > 0 && !options.Stop.stop_requested())
        ErrorHandling::ShowTranslatedMessage(
            vm, [] { return core::TranslationManager::GetTranslation(QStringLiteral("FileNamesNotUtf8")); });
}

// Lists the folder on a worker and builds the iterator from the result. Without a platform service
// the list stays empty, and the file then has no place in it.
QCoro::Task<std::shared_ptr<ImageIterator>> ImageIterator::CreateAsync(
    QFileInfo file, MainViewModel* vm, bool rememberStartFolder, std::stop_token stop)
{
    const ListSource source = listSourceFor(file, rememberStartFolder);
    // The settings are copied here, on the GUI thread; the worker reads none.
    const core::FileListOptions options = CountingLeftOut(ListOptionsFor(source, stop));
    core::IPlatformSpecificService* platform = vm ? vm->PlatformService() : nullptr;
    // The view model may go while the folder is listed: the iterator is then made without one.
    const QPointer<MainViewModel> alive(vm);
    FileList list;
    if (platform) {
        auto runOnPoolTask = core::runOnPool(
            {}, [platform, folder = source.Folder, options] { return platform->GetFiles(QFileInfo(folder), options); });
        list = co_await std::move(runOnPoolTask);
    }
    // The start folder is an input of the next listSourceFor call, so an opening that was stopped
    // must not replace it.
    if (rememberStartFolder && !stop.stop_requested())
        settings::record().StartUp->StartUpDirectory = source.Folder;
    TellLeftOut(alive, options);
    const int index = core::FileListUpdater::indexOf(list, core::fullPathOf(file));
    co_return std::make_shared<ImageIterator>(file, std::move(list), index, source, alive);
}

// The position as people count it: index 4 of 10 gives 5. An index past the end gives 1, for
// example index 3 of a list of 3, and a negative index of -1 gives 0.
int ImageIterator::GetNonZeroIndex() const
{
    const int position = m_currentIndex + 1;
    return position > Count() ? 1 : position;
}

// Finds the gallery tile to highlight once m_list holds the new list; path and index are those
// from before the change. Renames are followed in their order, so a to b and then b to c ends at
// c. If the file is gone, index 7 in a list that shrank to 5 becomes 4. An empty list gives the
// current index.
int ImageIterator::highlightAfterChange(
    const QString& path, int index, const QList<QPair<QString, QString>>& renames) const
{
    QString followed = path;
    for (const auto& [oldPath, newPath] : renames) {
        if (oldPath == followed)
            followed = newPath;
    }
    for (int i = 0; i < Count(); ++i) {
        if (core::fullPathOf(m_list.at(i)) == followed)
            return i;
    }
    // The file went: the tile that took its place, as in any grid of files.
    return Count() > 0 ? std::clamp(index, 0, Count() - 1) : m_currentIndex;
}

// An index outside the list gives an empty text, so callers may ask with an index from before an
// await, when the list may have become shorter.
QString ImageIterator::GetFileNameAt(int index) const
{
    if (index < 0 || index >= Count())
        return QString();
    return core::fullPathOf(m_list.at(index));
}

// Puts a new list in place while the shown file stays current. The order matters: the index is
// looked up in the new list, and the cache is re-keyed to it afterwards. The result is negative
// when shownPath is not in the list.
int ImageIterator::ReplaceList(FileList list, const QString& shownPath)
{
    m_list = std::move(list);
    setCurrentIndexFromList(shownPath);
    m_preloader->Resynchronize(m_list);
    writeCount();
    return m_currentIndex;
}

void ImageIterator::setCurrentIndexFromList(const QString& shownPath)
{
    m_currentIndex = core::FileListUpdater::indexOf(m_list, shownPath);
}

void ImageIterator::writeCount()
{
    if (m_vm)
        m_vm->Orvixer()->setMaximum(Count());
}

// ---- Stepping ----

int ImageIterator::GetIteration(int index, core::NavigateTo to, bool doubleStep, bool skip10, bool skip100)
{
    const core::IterationFlags flags { doubleStep, skip10, skip100 };
    const int direction = static_cast<int>(to);
    // A jump can leave the preload window behind; the rules decide from the window size whether
    // the cached pictures are dropped before the move.
    if (core::IterationRules::clearsPreloadCache(direction, flags, Count(), preloadWindow()))
        m_preloader->Clear();
    // The direction is remembered beyond this step: it steers the preload pass and what
    // GetNextPreLoadValue returns.
    if (core::IterationRules::setsDirection(direction))
        m_isMovingBackwards = to == core::NavigateTo::Previous;
    // The current index is not changed here. A negative result means that there is nowhere to go,
    // and callers must check for it.
    return core::IterationRules::target(index, Count(), direction, flags, looping());
}

// Goes to an index, by way of the pair rules or the held-key limit where these apply. A caller
// that has already asked TryPaceHeldKey passes paced as true, so that one step is not put to the
// throttle twice.
QCoro::Task<void> ImageIterator::NextIteration(int index, std::stop_source source, bool isStep, bool paced)
{
    // Keeps the iterator alive while this coroutine is suspended, even if its owner lets go of it.
    // The iterator therefore has to be owned by a shared pointer; the other coroutines here do the
    // same.
    const auto self = shared_from_this();
    if (sideBySide() && isStep) {
        // A single step lands on the next pair; held keys are not paced in side-by-side display.
        const std::optional<int> pair
            = core::IterationRules::sideBySideStep(index, Count(), looping(), m_isMovingBackwards);
        if (pair) {
            auto iterateToIndexTask = IterateToIndex(*pair, source);
            co_await std::move(iterateToIndexTask);
        }
        // Without a pair to go to, the shown pair stays.
        co_return;
    }
    if (NavigationEnvironment::current().keyHeld() && !paced) {
        auto timerIterationTask = TimerIteration(index, source);
        co_await std::move(timerIterationTask);
    } else {
        auto iterateToIndexTask2 = IterateToIndex(index, source);
        co_await std::move(iterateToIndexTask2);
    }
}

QCoro::Task<void> ImageIterator::NextIteration(core::NavigateTo to, std::stop_source source)
{
    const auto self = shared_from_this();
    // Next and previous move relative to the current index, in double steps when two images are
    // shown; first and last are handled below.
    if (to != core::NavigateTo::First && to != core::NavigateTo::Last) {
        const int index = GetIteration(m_currentIndex, to, sideBySide());
        if (index >= 0) {
            auto nextIterationTask = NextIteration(index, source);
            co_await std::move(nextIterationTask);
        }
        co_return;
    }
    const int target = GetIteration(m_currentIndex, to);
    if (target < 0)
        co_return;
    // Side by side, first and last show the first and the last pair.
    const int index
        = sideBySide() ? core::IterationRules::sideBySidePairStart(to == core::NavigateTo::Last, Count()) : target;
    // The index is already the start of a pair, so isStep is false: the pair rules would otherwise
    // move on from it once more.
    auto nextIterationTask2 = NextIteration(index, source, false);
    co_await std::move(nextIterationTask2);
}

// A step that comes too soon is dropped, not queued, so the display does not run on after the key
// is released.
QCoro::Task<void> ImageIterator::TimerIteration(int index, std::stop_source source)
{
    const auto self = shared_from_this();
    if (!TryPaceHeldKey(true))
        co_return;
    auto iterateToIndexTask = IterateToIndex(index, source);
    co_await std::move(iterateToIndexTask);
}

// Returns true when the step may go ahead. Single key presses are not limited, and neither are
// steps in side-by-side display.
bool ImageIterator::TryPaceHeldKey(bool isStep)
{
    const NavigationEnvironment& environment = NavigationEnvironment::current();
    if (!environment.keyHeld() || (sideBySide() && isStep))
        return true;
    // A held key waits for the image it asked for: a repeat that came sooner would only cancel it.
    if (m_loadingIndex >= 0)
        return false;
    // The throttle is asked last: a repeat refused because of a running load does not reach it.
    return m_heldKey.tryAcquire(core::HeldKeyThrottle::Clock::now(), settings::ui().NavSpeed, environment.keyHeld());
}

// Tells a coroutine after an await whether its step still counts: the iterator is in use, no other
// index has become current and the step was not stopped.
bool ImageIterator::isCurrent(int index, const std::stop_source& source) const
{
    return !m_disposed && m_currentIndex == index && !source.stop_requested();
}

// Makes index current and shows its picture. The index is set before the first await, so a newer
// call is noticed by an older one, which then finds a different m_currentIndex and gives up.
// Decoding errors are logged here and do not reach the caller; an index outside the list does
// nothing.
QCoro::Task<void> ImageIterator::IterateToIndex(int index, std::stop_source source)
{
    const auto self = shared_from_this();
    if (m_disposed || index < 0 || index >= Count())
        co_return;
    // Making an index current ends any TIFF's page mode: a TIFF shown again starts at its first page.
    TiffPageNavigator::DisposeTiffInfo();
    // Both are set together: m_currentIndex says which step counts, and m_loadingIndex makes
    // TryPaceHeldKey refuse repeats until this load has ended.
    m_currentIndex = index;
    m_loadingIndex = index;
    // The budget of full pictures is counted from here now: what lies farther goes at once.
    m_preloader->setCurrent(index, m_isMovingBackwards, Count());
    try {
        core::PreLoadValuePtr entry = GetPreLoadValue(index);
        const core::ImageModelPtr cached = entry ? entry->ImageModel() : nullptr;
        // An entry that is still loading but already holds some picture skips the wait and is
        // shown as it is.
        if (entry && entry->IsLoading() && (!cached || !cached->hasImage())) {
            // The preloader is on it: show the EXIF thumbnail meanwhile and wait a bounded time.
            auto loadingPreviewTask = LoadingPreview(index, source);
            co_await std::move(loadingPreviewTask);
            auto waitUntilLoadedTask = waitUntilLoaded(entry, preloadWaitLimit(), source.get_token());
            const bool loaded = co_await std::move(waitUntilLoadedTask);
            // The wait ran out, and this step is still wanted. The picture is decoded for this
            // step alone, without relying on the slow load any more; with the default limit this
            // happens after one minute.
            if (!loaded && !source.stop_requested() && m_currentIndex == index) {
                qCDebug(lcNavigation) << "preloading" << GetFileNameAt(index) << "took too long; decoding it now";
                auto decodeAsyncTask = NavigationEnvironment::decodeOnPool(
                    m_list.at(index), source.get_token(), m_preloader->fullResolutionAllowance(index));
                const core::ImageModelPtr model = co_await std::move(decodeAsyncTask);
                entry = std::make_shared<core::PreLoadValue>(model, false);
            }
            // Another step or Dispose took over during the awaits. Stopping this step's source
            // also ends work that still runs under its token.
            if (m_currentIndex != index || m_disposed) {
                source.request_stop();
                co_return;
            }
        }
        // The cache had nothing for this index. The allowance for a full-resolution picture
        // depends on the index, so it is asked for this one.
        if (!entry) {
            auto decodeAsyncTask2 = NavigationEnvironment::decodeOnPool(
                m_list.at(index), source.get_token(), m_preloader->fullResolutionAllowance(index));
            const core::ImageModelPtr model = co_await std::move(decodeAsyncTask2);
            entry = std::make_shared<core::PreLoadValue>(model, false);
        }
        if (m_disposed)
            co_return;
        // Decoded images are kept even when the user has moved on: the way back is quick.
        if (const core::ImageModelPtr model = entry->ImageModel(); model && model->hasImage() && index < Count())
            m_preloader->Add(index, m_list, model, m_isMovingBackwards);
        // The decoded picture is in the cache by now, but it must not replace what the newer step
        // shows.
        if (m_currentIndex != index) {
            source.request_stop();
            co_return;
        }
        auto showStepTask = showStep(index, entry, source);
        co_await std::move(showStepTask);
    } catch (const core::OperationCanceled&) {
        // A newer navigation took over.
    } catch (const std::exception& error) {
        qCDebug(lcNavigation) << "showing" << GetFileNameAt(index) << "failed:" << error.what();
    } catch (...) {
        qCDebug(lcNavigation) << "showing" << GetFileNameAt(index) << "failed";
    }
    // A newer step may have set its own index in the meantime; clearing that would let held-key
    // repeats through before its picture is there.
    if (m_loadingIndex == index)
        m_loadingIndex = -1;
    // The indicator belongs to whichever navigation is current: only that one hides it.
    if (!m_disposed && m_currentIndex == index && m_vm)
        m_vm->MainWindow()->setIsLoadingIndicatorShown(false);
}

// Displays the picture of a step, with its partner when two are shown. The step is checked again
// after each of the two awaits, and an overtaken one ends without a preload pass or a history
// entry.
QCoro::Task<void> ImageIterator::showStep(int index, core::PreLoadValuePtr entry, std::stop_source source)
{
    const auto self = shared_from_this();
    if (!m_vm)
        co_return;
    core::PreLoadValuePtr second;
    if (sideBySide()) {
        // The last image of a list may have no partner; second then stays null and is passed on
        // like that.
        if (const std::optional<int> next = core::IterationRules::sideBySideSecond(index, Count(), looping())) {
            auto getOrLoadPreLoadValueAsyncTask = GetOrLoadPreLoadValueAsync(*next);
            second = co_await std::move(getOrLoadPreLoadValueAsyncTask);
        }
    }
    if (!isCurrent(index, source))
        co_return;
    auto updateSourceTask = UpdateImage::UpdateSource(m_vm, this, index, entry, second);
    co_await std::move(updateSourceTask);
    if (!isCurrent(index, source))
        co_return;
    afterStep(index, entry);
}

void ImageIterator::afterStep(int index, const core::PreLoadValuePtr& entry)
{
    Q_UNUSED(entry);
    // A single file has no neighbours to preload and no progress to show.
    if (Count() > 1) {
        if (settings::ui().IsTaskbarProgressEnabled) {
            if (core::IPlatformWindowService* window = m_vm->PlatformWindowService())
                window->SetTaskbarProgress(m_currentIndex, Count());
        }
        PreloadAsync();
    }
    // Downloads and extracted archives stay out of the history (the archive itself is recorded).
    INavigationHistory* history = NavigationEnvironment::current().history;
    if (history && settings::navigation().IsFileHistoryEnabled
        && core::TempFileHelper::TempFilePath().trimmed().isEmpty() && index < Count()) {
        history->Add(GetFileNameAt(index));
        if (sideBySide()) {
            if (const auto next = core::IterationRules::sideBySideSecond(index, Count(), looping()))
                history->Add(GetFileNameAt(*next));
        }
    }
}

// Fills the time until the real picture is ready: a loading title, the new index and the
// thumbnails embedded in the files. A step overtaken while these are read leaves the display
// untouched.
QCoro::Task<void> ImageIterator::LoadingPreview(int index, std::stop_source source)
{
    const auto self = shared_from_this();
    if (!m_vm)
        co_return;
    TitleManager::SetLoadingTitle(m_vm);
    m_vm->Orvixer()->setIndex(index);
    const QString path = GetFileNameAt(index);
    QString secondPath;
    if (sideBySide()) {
        if (const auto next = core::IterationRules::sideBySideSecond(index, Count(), looping()))
            secondPath = GetFileNameAt(*next);
    }
    // The worker gets copies of the paths, so it does not touch the list, which may change on the
    // GUI thread meanwhile.
    auto runOnPoolTask = core::runOnPool(source.get_token(), [path, secondPath] {
        return std::pair { core::GetThumbnails::GetExifThumb(path),
            secondPath.isEmpty() ? QImage() : core::GetThumbnails::GetExifThumb(secondPath) };
    });
    const auto [thumb, secondThumb] = co_await std::move(runOnPoolTask);
    if (!isCurrent(index, source) || !m_vm)
        co_return;
    OrvixerModel* orvixer = m_vm->Orvixer();
    // A thumbnail comes with no record of the file it was read from.
    if (sideBySide() || !thumb.isNull())
        orvixer->forgetSeenFile();
    // Both sides are set even when a thumbnail is missing, or an image of the previous pair would
    // stand beside one of the new pair. The indicator shows until both are there. For a single
    // image without a thumbnail the previous picture stays.
    if (sideBySide()) {
        orvixer->setImageSource(thumb.isNull() ? QVariant() : QVariant(thumb));
        orvixer->setSecondaryImageSource(secondThumb.isNull() ? QVariant() : QVariant(secondThumb));
        m_vm->MainWindow()->setIsLoadingIndicatorShown(thumb.isNull() || secondThumb.isNull());
    } else if (!thumb.isNull()) {
        orvixer->setImageSource(thumb);
    }
}

std::chrono::milliseconds ImageIterator::preloadWaitLimit()
{
    return std::chrono::milliseconds(waitLimitMs.load());
}

// Applies to waits that start afterwards; a wait already running keeps the limit it was given.
void ImageIterator::setPreloadWaitLimit(std::chrono::milliseconds limit)
{
    waitLimitMs = limit.count();
}

// ---- The preload cache ----

core::PreLoadValuePtr ImageIterator::GetPreLoadValue(int index) const
{
    // Null for an index outside the list. GetNextPreLoadValue relies on this at the end of a list,
    // where its target can be negative.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_preloader->Get(index, m_list);
}

core::PreLoadValuePtr ImageIterator::GetPreLoadValue(const QFileInfo& file) const
{
    return m_preloader->Get(file, m_list);
}

core::PreLoadValuePtr ImageIterator::GetCurrentPreLoadValue() const
{
    return GetPreLoadValue(m_currentIndex);
}

// Looks in the direction of the last movement and returns what the cache has at that moment;
// nothing is loaded.
core::PreLoadValuePtr ImageIterator::GetNextPreLoadValue() const
{
    const int direction = static_cast<int>(m_isMovingBackwards ? core::NavigateTo::Previous : core::NavigateTo::Next);
    return GetPreLoadValue(core::IterationRules::target(m_currentIndex, Count(), direction, {}, looping()));
}

// Returns the entry of an index and has it loaded if needed. An index outside the list gives null.
QCoro::Task<core::PreLoadValuePtr> ImageIterator::GetOrLoadPreLoadValueAsync(int index)
{
    const auto self = shared_from_this();
    if (index < 0 || index >= Count())
        co_return core::PreLoadValuePtr {};
    QFuture<core::PreLoadValuePtr> loading = m_preloader->GetOrLoadAsync(index, m_list);
    core::PreLoadValuePtr entry = co_await loading;
    // The entry may be in the hands of another load. The wait is bounded and its outcome is not
    // checked, so the returned entry can still be loading, and callers must allow for that. The
    // empty token means that a newer step does not cut the wait short.
    if (entry && entry->IsLoading()) {
        auto waitUntilLoadedTask = waitUntilLoaded(entry, preloadWaitLimit(), {});
        co_await std::move(waitUntilLoadedTask);
    }
    co_return entry;
}

// A file that is not in the list gets a negative index, and the call above answers null for it.
QCoro::Task<core::PreLoadValuePtr> ImageIterator::GetOrLoadPreLoadValueAsync(QFileInfo file)
{
    auto getOrLoadPreLoadValueAsyncTask
        = GetOrLoadPreLoadValueAsync(core::FileListUpdater::indexOf(m_list, core::fullPathOf(file)));
    co_return co_await std::move(getOrLoadPreLoadValueAsyncTask);
}

QCoro::Task<core::PreLoadValuePtr> ImageIterator::GetCurrentPreLoadValueAsync()
{
    auto getOrLoadPreLoadValueAsyncTask = GetOrLoadPreLoadValueAsync(m_currentIndex);
    co_return co_await std::move(getOrLoadPreLoadValueAsyncTask);
}

// Returns the partner image for side-by-side display, or null when there is none. It also sets the
// direction to forward, which later preload passes follow.
QCoro::Task<core::PreLoadValuePtr> ImageIterator::GetNextPreLoadValueAsync()
{
    m_isMovingBackwards = false;
    const std::optional<int> next = core::IterationRules::sideBySideSecond(m_currentIndex, Count(), looping());
    if (!next)
        co_return core::PreLoadValuePtr {};
    auto getOrLoadPreLoadValueAsyncTask = GetOrLoadPreLoadValueAsync(*next);
    co_return co_await std::move(getOrLoadPreLoadValueAsyncTask);
}

// Starts a preload pass around the current index, or arranges for one to follow if a pass is
// already running.
void ImageIterator::PreloadAsync()
{
    if (m_disposed || m_currentIndex < 0 || m_currentIndex >= Count())
        return;
    QFuture<core::PreLoadPassResult> pass = m_preloader->PreLoadAsync(m_currentIndex, m_isMovingBackwards, m_list);
    // The order of the tests matters: result() blocks until a future has finished, which would
    // hold up the GUI thread for a whole pass.
    if (!pass.isFinished() || pass.result() != core::PreLoadPassResult::Skipped) {
        m_preloadPass = std::move(pass);
        return;
    }
    // Skipped: a pass around an earlier position still runs. Steps faster than the pictures decode
    // would otherwise find nothing ready once the window they started with is used up: ask again,
    // for wherever the list is then, as soon as that pass ends.
    if (m_preloadAgain || !m_preloadPass.isValid())
        return;
    // The handler in the constructor acts on this flag when the earlier pass ends. One request is
    // enough however many steps are skipped, and a pass that has finished by now is still reported
    // by the watcher.
    m_preloadAgain = true;
    m_preloadPassWatcher.setFuture(m_preloadPass);
}

void ImageIterator::Add(int index, core::ImageModelPtr model)
{
    if (index >= 0 && index < Count() && model)
        m_preloader->Add(index, m_list, std::move(model), m_isMovingBackwards);
}

// A file outside the list is ignored, because its negative index is refused by the other overload.
void ImageIterator::Add(const QFileInfo& file, core::ImageModelPtr model)
{
    Add(core::FileListUpdater::indexOf(m_list, core::fullPathOf(file)), std::move(model));
}

bool ImageIterator::RemoveItemFromPreLoader(int index)
{
    return m_preloader->Remove(index, m_list);
}

// The path is brought into its clean form before the comparison: /pics/./a.png is looked up as
// /pics/a.png.
bool ImageIterator::RemoveItemFromPreLoader(const QString& path)
{
    return m_preloader->Remove(QDir::cleanPath(path), m_list);
}

bool ImageIterator::RemoveCurrentItemFromPreLoader()
{
    return RemoveItemFromPreLoader(m_currentIndex);
}

void ImageIterator::Resynchronize()
{
    m_preloader->Resynchronize(m_list);
}

void ImageIterator::Clear()
{
    m_preloader->Clear();
}

// ---- Changes on disk ----

void ImageIterator::InitiateFileSystemWatcher(const QFileInfo& file)
{
    m_initialFileInfo = file;
    m_watcher.reset();
    const core::FolderWatcherFactory& make = NavigationEnvironment::current().makeFolderWatcher;
    if (!make || m_disposed)
        return;
    std::unique_ptr<core::IFolderWatcher> watcher = make();
    if (!watcher)
        return;
    // The signals are connected before the watcher starts, so that a change reported right at the
    // start is not lost.
    connect(watcher.get(), &core::IFolderWatcher::Created, this, &ImageIterator::onFileCreated);
    connect(watcher.get(), &core::IFolderWatcher::Deleted, this, &ImageIterator::onFileDeleted);
    connect(watcher.get(), &core::IFolderWatcher::Renamed, this, &ImageIterator::onFileRenamed);
    connect(watcher.get(), &core::IFolderWatcher::Changed, this, &ImageIterator::onFileChanged);
    connect(watcher.get(), &core::IFolderWatcher::Invalidated, this, &ImageIterator::onWatchInvalidated);
    const QString folder = core::folderOf(core::fullPathOf(file));
    // A folder that cannot be watched is no error for the user: browsing goes on, and only the
    // notices of changes are missing.
    if (!watcher->start(folder, settings::sorting().IncludeSubDirectories))
        qCDebug(lcNavigation) << "cannot watch" << folder;
    m_watcher = std::move(watcher);
}

// The gate in front of the watcher's handlers. What arrives while it is closed is dropped, not
// kept for later. The pauses are counted, so two overlapping ones both have to end before events
// are taken again.
bool ImageIterator::acceptsEvents() const
{
    // A rename made through the title is applied by the title itself, not a second time here.
    return !m_disposed && m_isWatcherEnabled && m_watcherPauses == 0 && m_vm
        && !m_vm->MainWindow()->IsEditableTitlebarOpen();
}

void ImageIterator::onFileCreated(const QString& path)
{
    if (!core::SupportedFiles::IsSupported(path) || !acceptsEvents())
        return;
    m_pendingChanges.fileCreated(path);
    scheduleChanges();
}

void ImageIterator::onFileDeleted(const QString& path)
{
    if (!core::SupportedFiles::IsSupported(path) || !acceptsEvents())
        return;
    m_pendingChanges.fileDeleted(path);
    scheduleChanges();
}

void ImageIterator::onFileRenamed(const QString& oldPath, const QString& newPath)
{
    // The file type is not tested first, as in the other handlers, because either of the two names
    // may be that of an image.
    if (!acceptsEvents())
        return;
    const bool wasImage = core::SupportedFiles::IsSupported(oldPath);
    const bool isImage = core::SupportedFiles::IsSupported(newPath);
    // Renamed to a type the list does not take: it leaves the list; from such a type: it joins it.
    if (wasImage && isImage)
        m_pendingChanges.fileRenamed(oldPath, newPath);
    else if (wasImage)
        m_pendingChanges.fileDeleted(oldPath);
    else if (isImage)
        m_pendingChanges.fileCreated(newPath);
    else
        return;
    scheduleChanges();
}

void ImageIterator::onFileChanged(const QString& path)
{
    if (!core::SupportedFiles::IsSupported(path) || !acceptsEvents())
        return;
    m_pendingChanges.fileChanged(path);
    scheduleChanges();
}

void ImageIterator::onWatchInvalidated()
{
    if (!acceptsEvents())
        return;
    m_pendingChanges.invalidate();
    scheduleChanges();
}

// A running timer is not restarted, or a steady stream of changes could put the batch off for
// ever. During a pass no timer is needed: its loop takes new changes before it ends.
void ImageIterator::scheduleChanges()
{
    if (!m_changeTimer.isActive() && !m_applyingChanges)
        m_changeTimer.start();
}

// Adds a file at once by the same way as a reported creation. It does not go through
// acceptsEvents, so it also works while the watcher is off or paused.
QCoro::Task<void> ImageIterator::AddFile(QFileInfo file)
{
    const auto self = shared_from_this();
    const QString path = core::fullPathOf(file);
    if (!core::SupportedFiles::IsSupported(path) || m_disposed)
        co_return;
    m_pendingChanges.fileCreated(path);
    auto applyPendingChangesAsyncTask = ApplyPendingChangesAsync();
    co_await std::move(applyPendingChangesAsyncTask);
}

// For callers that need the list to be up to date when this returns: the gathering delay is
// skipped, and a pass already running is waited for.
QCoro::Task<void> ImageIterator::ApplyPendingChangesAsync()
{
    const auto self = shared_from_this();
    m_changeTimer.stop();
    if (m_applyingChanges) {
        // The running pass takes these changes too; wait for it.
        while (m_applyingChanges && !m_disposed) {
            // The signal is sent in the middle of a pass as well as at its end, hence the loop.
            // The pass clears its flag before the last signal, so the waiting coroutine wakes up
            // to find it cleared.
            auto qCoroTask = qCoro(this, &ImageIterator::fileListChanged);
            co_await std::move(qCoroTask);
        }
        co_return;
    }
    auto applyChangesTask = applyChanges();
    co_await std::move(applyChangesTask);
}

// Collects the paths whose contents are new: created files, changed files and the targets of
// renames onto listed files. With a created, b changed and c.tmp renamed onto a listed c, the
// result is a, b and c. The listed paths must be those from before the change.
QSet<QString> ImageIterator::rewrittenFiles(const core::FileListChanges& changes, const QSet<QString>& listed)
{
    const QStringList created = changes.created();
    const QStringList changed = changes.changed();
    QSet<QString> rewritten(created.begin(), created.end());
    rewritten.unite(QSet<QString>(changed.begin(), changed.end()));
    const QList<QPair<QString, QString>> renames = changes.renamed();
    QSet<QString> renamedAway;
    // If c became d and x became c in one batch, c was not overwritten: its old picture moved on
    // to d, and both are handled as renames.
    for (const auto& rename : renames)
        renamedAway.insert(rename.first);
    // A listed file that another one was renamed onto (a program writing a temporary file first) holds
    // that file's contents now.
    for (const auto& [oldPath, newPath] : renames) {
        if (listed.contains(newPath) && !renamedAway.contains(newPath))
            rewritten.insert(newPath);
    }
    return rewritten;
}

// Keeps the notice of a write from causing a second reload when QuickReload has already read that
// state. Just the last reloaded path is remembered; another path gives false and counts as not yet
// read.
bool ImageIterator::reloadedSinceWritten(const QString& path) const
{
    // The record the reload read, against the file now: a write since changes its identity, its
    // times or its size. (Clock times would not do: a write and the reload can fall in one
    // millisecond.)
    if (m_reloadedPath != path || !m_reloadedSnapshot)
        return false;
    return core::FileSnapshot::StillMatches(path, m_reloadedSnapshot);
}

// Must run before m_list is replaced, and the resynchronization must follow: here decoded images
// get their new file records or are removed, and there they move to their new indexes.
void ImageIterator::applyChangesToCache(const core::FileListChanges& changes, const QSet<QString>& rewritten)
{
    // The cache holds a handful of entries: each is looked up in the changes, never the other way
    // round, so a batch of thousands of changes costs one pass.
    const QList<QPair<QString, QString>> renames = changes.renamed();
    QHash<QString, QString> renamedTo;
    renamedTo.reserve(renames.size());
    for (const auto& [oldPath, newPath] : renames)
        renamedTo.insert(oldPath, newPath);
    for (const auto& [index, entry] : m_preloader->entries()) {
        const core::ImageModelPtr model = entry ? entry->ImageModel() : nullptr;
        // An entry without a model or a file record cannot be matched with a changed path and is
        // left as it is.
        if (!model || !model->FileInfo)
            continue;
        const QString path = core::fullPathOf(*model->FileInfo);
        // The decoded image follows its file to the new name and, after the re-keying, its new place.
        if (const auto renamed = renamedTo.constFind(path); renamed != renamedTo.constEnd())
            model->FileInfo = QFileInfo(renamed.value());
        else if (rewritten.contains(path) && !reloadedSinceWritten(path))
            m_preloader->Remove(index, m_list); // written anew: a decode from before is stale
    }
    INavigationHistory* history = NavigationEnvironment::current().history;
    if (history) {
        for (const auto& [oldPath, newPath] : renames)
            history->Rename(oldPath, newPath);
    }
    // Deletions come after the renames, so that one given under a file's new name finds the entry
    // already renamed.
    if (history) {
        for (const QString& path : changes.deleted())
            history->Remove(path);
    }
}

// Applies the gathered changes batch by batch until none are left. Each round lists the folder
// again if the batch needs it, works out the new list, updates cache and history, and then shows a
// replacement, a reload or just the new position. A second call during a pass returns at once.
QCoro::Task<void> ImageIterator::applyChanges()
{
    const auto self = shared_from_this();
    if (m_applyingChanges)
        co_return;
    // There is no await between the test above and this line, so two passes cannot both get past
    // it on the GUI thread.
    m_applyingChanges = true;
    // A counter and not a flag, because ReloadFileListAsync raises it too and the two can overlap.
    ++m_listChanging;
    try {
        while (!m_pendingChanges.isEmpty() && !m_disposed && m_vm) {
            // Taking the batch out leaves an empty collection, in which events arriving during the
            // awaits below gather for the next round.
            const core::FileListChanges changes = std::exchange(m_pendingChanges, {});
            std::optional<FileList> listing;
            // New contents can move files in an order by size or dates.
            const auto order = static_cast<core::SortFilesBy>(settings::sorting().SortPreference);
            // A file that grew from 1 MB to 5 MB may belong elsewhere in an order by size; in an
            // order by name it keeps its place and no listing is needed for it.
            const bool orderByContents = order == core::SortFilesBy::FileSize
                || order == core::SortFilesBy::LastWriteTime || order == core::SortFilesBy::LastAccessTime;
            if (changes.needsListing() || (orderByContents && !changes.changed().isEmpty())) {
                // A copy, since a reload of the list can change m_source while the worker is busy.
                const ListSource source = m_source;
                // Settings are read here; the worker gets a copy of what it needs.
                const core::FileListOptions options = ListOptionsFor(source);
                core::IPlatformSpecificService* platform = m_vm->PlatformService();
                if (platform) {
                    auto runOnPoolTask = core::runOnPool({},
                        [platform, source, options] { return platform->GetFiles(QFileInfo(source.Folder), options); });
                    listing = co_await std::move(runOnPoolTask);
                }
                if (m_disposed || !m_vm)
                    break;
            }
            // Read after the listing and not before: the user may have stepped to another image
            // while the worker ran.
            const QString shownPath = core::fullPathOf(m_vm->Orvixer()->FileInfo());
            // The full gallery's highlighted tile stays on its file while the folder changes.
            const int highlightedIndex = m_vm->Orvixer()->Index();
            // The highlighted index refers to the old list, so its path has to be taken before the
            // list is replaced.
            const QString highlightedPath
                = m_vm->Gallery()->IsFullGalleryOpen() ? GetFileNameAt(highlightedIndex) : QString();
            // Works out the new list and position without putting them in place yet; the steps up
            // to the assignment of m_list still need the old list.
            const core::FileListUpdate update = core::FileListUpdater::apply(m_list, shownPath, changes, listing,
                { settings::navigation().IsNavigatingBackwardsWhenDeleting, looping() });
            QSet<QString> listed;
            listed.reserve(m_list.size());
            for (const QFileInfo& file : std::as_const(m_list))
                listed.insert(core::fullPathOf(file));
            const QSet<QString> rewritten = rewrittenFiles(changes, listed);
            // Under the old list, whose indexes the cache is keyed by.
            applyChangesToCache(changes, rewritten);
            // The shown file was renamed: the view model follows it to the new path, and the
            // picture itself stays.
            if (update.ShownPath != shownPath && update.ShownIndex >= 0)
                m_vm->Orvixer()->setFileInfo(QFileInfo(update.ShownPath));
            m_list = update.List;
            m_currentIndex = update.ShownIndex;
            // Files written anew keep their places without a listing: their records are read again.
            for (const QString& path : changes.changed()) {
                const int at = core::FileListUpdater::indexOf(m_list, path);
                if (at >= 0)
                    m_list[at] = QFileInfo(path);
            }
            // The cache is re-keyed once the list has its final contents, after the image records
            // got their new names above.
            m_preloader->Resynchronize(m_list);
            writeCount();
            // Listeners are told when list, index, cache and count already agree, so they can
            // query the iterator from their handlers.
            Q_EMIT filesChanged(changes.renamed(), QStringList(rewritten.begin(), rewritten.end()));
            Q_EMIT fileListChanged();
            // The shown file holds a new picture: it is shown again, unless it was read since.
            const bool shownRewritten = !update.ShownFileGone && m_currentIndex >= 0
                && rewritten.contains(update.ShownPath) && !reloadedSinceWritten(update.ShownPath);

            if (update.ShownFileGone) {
                // Nothing is left to show in place of the file that went.
                if (!update.Replacement) {
                    ErrorHandling::ShowStartUpMenu(m_vm);
                    break;
                }
                // The preload pass after this step then continues in the direction in which the
                // replacement was chosen.
                m_isMovingBackwards = settings::navigation().IsNavigatingBackwardsWhenDeleting;
                // A step of its own, not the process-wide navigation's.
                auto iterateToIndexTask = IterateToIndex(*update.Replacement, std::stop_source());
                co_await std::move(iterateToIndexTask);
            } else if (m_currentIndex >= 0) {
                // With the full gallery open, the view model's index is that of the highlighted
                // tile, which can differ from the shown image; otherwise it is the current index.
                m_vm->Orvixer()->setIndex(highlightedPath.isEmpty()
                        ? m_currentIndex
                        : highlightAfterChange(highlightedPath, highlightedIndex, changes.renamed()));
                m_vm->Orvixer()->setGetIndex(GetNonZeroIndex());
                if (IImageDisplayService* display = m_vm->imageDisplayService())
                    display->SetTitle();
                if (shownRewritten) {
                    auto reloadTask = QuickReload();
                    co_await std::move(reloadTask);
                }
            }
        }
    } catch (const std::exception& error) {
        qCDebug(lcNavigation) << "following the folder failed:" << error.what();
    } catch (...) {
        qCDebug(lcNavigation) << "following the folder failed";
    }
    // The breaks and the exceptions above all arrive here. A co_return inside the loop would leave
    // m_applyingChanges set, and no later pass could start.
    --m_listChanging;
    m_applyingChanges = false;
    Q_EMIT fileListChanged();
    // Changes can be left over when the loop ended by a break or an exception; they get a new
    // delay and a new pass.
    if (!m_pendingChanges.isEmpty() && !m_disposed)
        scheduleChanges();
}

// ---- Reloads ----

QCoro::Task<void> ImageIterator::ReloadFileListAsync()
{
    // Lists the folder again after a change of the sorting or subfolder settings and keeps the
    // shown file current. An error of the listing is passed on to the caller.
    const auto self = shared_from_this();
    if (m_disposed || !m_vm)
        co_return;
    ++m_listChanging;
    // The folder stays the one the list was made from; the subfolder choice is taken from the
    // settings again.
    m_source.IncludeSubfolders = settings::sorting().IncludeSubDirectories;
    const ListSource source = m_source;
    const core::FileListOptions options = ListOptionsFor(source);
    core::IPlatformSpecificService* platform = m_vm->PlatformService();
    FileList list;
    try {
        if (platform) {
            auto runOnPoolTask = core::runOnPool(
                {}, [platform, source, options] { return platform->GetFiles(QFileInfo(source.Folder), options); });
            list = co_await std::move(runOnPoolTask);
        }
    } catch (...) {
        // The counter has to go down on this way out too, or the list would count as changing from
        // then on.
        --m_listChanging;
        throw;
    }
    --m_listChanging;
    if (m_disposed || !m_vm || list.isEmpty())
        co_return; // nothing listed: the list stays as it was
    // Taken after the await, so that a step made during the listing is kept.
    const QString shownPath = core::fullPathOf(m_vm->Orvixer()->FileInfo());
    m_list = std::move(list);
    setCurrentIndexFromList(shownPath);
    writeCount();
    if (IImageDisplayService* display = m_vm->imageDisplayService())
        display->SetTitle();
    // Unlike in ReplaceList, the decoded pictures are dropped and a new pass fills the cache
    // around the new position.
    m_preloader->Clear();
    PreloadAsync();
    m_preloader->Resynchronize(m_list);
    Q_EMIT fileListChanged();
}

// Reads the shown file from the disk again and displays it at its place in the list.
QCoro::Task<void> ImageIterator::QuickReload()
{
    const auto self = shared_from_this();
    if (m_disposed || !m_vm)
        co_return;
    const QString shownPath = core::fullPathOf(m_vm->Orvixer()->FileInfo());
    // The index may have fallen out of step with the shown file, for instance if the list changed
    // in between; the path decides.
    if (m_currentIndex < 0 || m_currentIndex >= Count() || GetFileNameAt(m_currentIndex) != shownPath)
        setCurrentIndexFromList(shownPath);
    if (m_currentIndex < 0) {
        // The shown file is not in the list (any more): open it afresh.
        auto loadPicFromFileTask = NavigationManager::LoadPicFromFile(shownPath, m_vm, std::nullopt);
        co_await std::move(loadPicFromFileTask);
        co_return;
    }
    // Without this, IterateToIndex would find the old picture in the cache and show it again.
    RemoveCurrentItemFromPreLoader();
    // A fresh record, so that size and dates are read again.
    const QFileInfo fresh(shownPath);
    // The snapshot is taken before decoding starts. A write that comes during the decode then no
    // longer matches it, and the file is loaded once more instead of keeping a stale picture.
    m_reloadedPath = shownPath;
    m_reloadedSnapshot = core::FileSnapshot::TryCreate(shownPath);
    m_list[m_currentIndex] = fresh;
    m_vm->Orvixer()->setFileInfo(fresh);
    auto iterateToIndexTask = IterateToIndex(m_currentIndex, std::stop_source());
    co_await std::move(iterateToIndexTask);
}

// Ends the iterator's work; later calls do nothing, so the destructor can call it again after an
// explicit call.
void ImageIterator::Dispose()
{
    if (m_disposed)
        return;
    // Set first: suspended coroutines test this flag when they resume and leave without touching
    // the display.
    m_disposed = true;
    m_changeTimer.stop();
    m_pendingChanges = {};
    m_watcher.reset();
    m_preloader->Dispose();
    // Loads still running finish on their workers; waiting for them here would stall the interface.
    // An iterator released at process exit (after the application object) has no pool to hand over to.
    if (QCoreApplication::instance() && QThreadPool::globalInstance())
        (void)QtConcurrent::run([preloader = std::shared_ptr<core::PreLoader>(std::move(m_preloader))] {});
    // The old preloader has been handed over and the pointer may be empty, yet methods that can
    // still be called use it without a test. A fresh one with a parallelism of 1 stands in its
    // place.
    m_preloader = makePreloader(1);
}

} // namespace mervane::ui
