/*
 * Steps through the pages of one TIFF held in a process-wide record, and goes to the neighbouring
 * file when the page number leaves the range. CheckIfTiffAndUpdate fills the record when a file is
 * opened; TiffNavigation fills it on a forward step that finds none, then moves CurrentPage and
 * has UpdateImage draw that page. Both start a new step, which stops the one before, so a step
 * that has waited for its pages checks its token before it touches the record.
 */
#include "ui/Navigation/TiffPageNavigator.h"

#include "core/FileHandling/TiffManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/MainViewModel.h"

#include <optional>

namespace mervane::ui {
namespace {

// info and path change together: path names the file whose pages info holds, and TiffNavigation
// compares it before it trusts the record.
struct PageRecord
{
    std::shared_ptr<core::TiffNavigationInfo> info;
    QString path;
    // The page step in progress; a newer one stops it.
    std::stop_source step;
};

PageRecord& record()
{
    static PageRecord r;
    return r;
}

// The page record of the file, counted on a worker (a page is decoded only when it is shown, so a
// file of any number of pages takes the memory of one); none when it cannot be read.
QCoro::Task<std::shared_ptr<core::TiffNavigationInfo>> readPages(QString path)
{
    std::shared_ptr<core::TiffNavigationInfo> pages;
    try {
        auto countTask = core::runOnPool({}, [path] { return std::make_shared<core::TiffNavigationInfo>(path); });
        pages = co_await std::move(countTask);
    } catch (const std::exception& error) {
        qCDebug(lcNavigation) << "cannot read the pages of" << path << error.what();
    }
    // A failed read and a count below 1 end alike, so callers test only for null.
    if (!pages || pages->PageCount < 1)
        co_return std::shared_ptr<core::TiffNavigationInfo> {};
    co_return pages;
}

void setRecord(std::shared_ptr<core::TiffNavigationInfo> info, const QString& path)
{
    // Setting the record that is already held must not dispose of it, hence the comparison.
    if (record().info && record().info != info)
        record().info->Dispose();
    record().info = std::move(info);
    record().path = path;
}

std::stop_token newStep()
{
    // The old step's tokens keep their link to the old stop state and see the stop even after the
    // source is replaced. A stopped source cannot be used again, so each step gets a fresh one.
    record().step.request_stop();
    record().step = std::stop_source();
    return record().step.get_token();
}

QCoro::Task<void> leavePageMode(int target)
{
    // Kept to recognise the record after the wait: if another file's pages were recorded
    // meanwhile, the pointers differ and the new record survives.
    const std::shared_ptr<core::TiffNavigationInfo> leaving = record().info;
    auto checkCancellationAndStartIterateToIndexTask
        = ImageLoader::CheckCancellationAndStartIterateToIndex(target, NavigationManager::CurrentIterator());
    co_await std::move(checkCancellationAndStartIterateToIndexTask);
    // The record stays while the neighbour loads, then goes unless a new one replaced it.
    if (record().info == leaving)
        TiffPageNavigator::DisposeTiffInfo();
}

} // namespace

// With 3 pages and CurrentPage 0, forward steps give 1 and 2; the next gives 3, which is out of
// range and leads to target. A backward step at 0 leads to target at once.
QCoro::Task<void> TiffPageNavigator::TiffNavigation(MainViewModel* vm, QString path, int target)
{
    const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator();
    if (!vm || !iterator)
        co_return;
    QPointer<MainViewModel> alive(vm);
    const QString fullPath = QDir::cleanPath(path);
    // A record left from another file (a jump, a click, a folder change) is not this file's pages.
    if (record().info && record().path != fullPath)
        DisposeTiffInfo();
    const bool forward = !iterator->IsMovingBackwards();
    const std::stop_token step = newStep();
    const std::stop_token navigation = ImageLoader::currentToken();
    if (!record().info && forward) {
        auto readPagesTask = readPages(fullPath);
        std::shared_ptr<core::TiffNavigationInfo> pages = co_await std::move(readPagesTask);
        // During the wait the window may have closed, a newer step begun or another folder been
        // opened; the pages read are then dropped.
        if (!alive || step.stop_requested() || NavigationManager::CurrentIterator() != iterator)
            co_return;
        if (!pages) {
            auto checkCancellationAndStartIterateToIndexTask
                = ImageLoader::CheckCancellationAndStartIterateToIndex(target, iterator);
            co_await std::move(checkCancellationAndStartIterateToIndexTask);
            co_return;
        }
        setRecord(std::move(pages), fullPath);
    }
    const std::shared_ptr<core::TiffNavigationInfo> info = record().info;
    // Only a backward step without a record gets here; the forward branch above has either set one
    // or returned.
    if (!info) {
        auto checkCancellationAndStartIterateToIndexTask2
            = ImageLoader::CheckCancellationAndStartIterateToIndex(target, iterator);
        co_await std::move(checkCancellationAndStartIterateToIndexTask2);
        co_return;
    }
    if (!forward) {
        // Tested before the decrement, so CurrentPage never drops below 0 here.
        if (info->CurrentPage - 1 < 0) {
            auto leavePageModeTask = leavePageMode(target);
            co_await std::move(leavePageModeTask);
            co_return;
        }
        --info->CurrentPage;
    } else {
        ++info->CurrentPage;
    }
    if (info->CurrentPage >= 0 && info->CurrentPage < info->PageCount) {
        // Joins two reasons to stop, a newer page step and the navigation token taken at the
        // start. A callback whose token is already stopped runs as it is constructed, so an early
        // stop is not lost. The source is declared first because the callbacks refer to it and
        // must be destroyed before it.
        std::stop_source combined;
        const std::stop_callback onStep(step, [&combined] { combined.request_stop(); });
        const std::stop_callback onNavigation(navigation, [&combined] { combined.request_stop(); });
        auto setTiffImageAsyncTask = UpdateImage::SetTiffImageAsync(
            info, iterator->CurrentIndex(), alive->Orvixer()->FileInfo(), alive, combined.get_token());
        co_await std::move(setTiffImageAsyncTask);
        co_return;
    }
    auto leavePageModeTask2 = leavePageMode(target);
    co_await std::move(leavePageModeTask2);
}

QCoro::Task<bool> TiffPageNavigator::CheckIfTiffAndUpdate(MainViewModel* vm, QFileInfo file, int index)
{
    if (!vm || !core::TiffManager::IsTiff(file))
        co_return false;
    const QString path = core::fullPathOf(file);
    // One page: the ordinary image road shows it.
    auto runOnPoolTask = core::runOnPool({}, [path] {
        // A file that cannot be counted gives 0, which falls under the test below and leaves it to
        // the ordinary road.
        try {
            return core::TiffManager::GetTiffPageCount(path);
        } catch (...) {
            return 0;
        }
    });
    const int pageCount = co_await std::move(runOnPoolTask);
    if (pageCount < 2)
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const std::stop_token step = newStep();
    auto readPagesTask = readPages(path);
    std::shared_ptr<core::TiffNavigationInfo> pages = co_await std::move(readPagesTask);
    if (!pages || !alive || step.stop_requested())
        co_return false;
    // Recorded before the page is drawn, so TiffInfo() already answers for this file during the
    // decode.
    setRecord(pages, path);
    auto setTiffImageAsyncTask = UpdateImage::SetTiffImageAsync(pages, index, file, alive, step);
    co_await std::move(setTiffImageAsyncTask);
    co_return true;
}

std::shared_ptr<core::TiffNavigationInfo> TiffPageNavigator::TiffInfo()
{
    return record().info;
}

QString TiffPageNavigator::TiffInfoPath()
{
    return record().info ? record().path : QString();
}

void TiffPageNavigator::DisposeTiffInfo()
{
    // Disposed of explicitly, since a page decode on a worker may still hold the shared pointer
    // and keep the object alive.
    if (record().info)
        record().info->Dispose();
    record().info.reset();
    record().path.clear();
}

} // namespace mervane::ui
