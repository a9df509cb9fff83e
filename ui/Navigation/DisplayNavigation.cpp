/*
 * Answers the image display's questions by asking NavigationManager, the current iterator and
 * TiffPageNavigator afresh on each call, and keeps nothing but a guarded pointer to the view
 * model. The next file and the next cached image both go through nextIndex, so they speak of the
 * same position.
 */
#include "ui/Navigation/DisplayNavigation.h"

#include "core/Infrastructure/Async.h"
#include "core/Navigation/FilePaths.h"
#include "core/Navigation/IterationRules.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/TiffPageNavigator.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

DisplayNavigation::DisplayNavigation(MainViewModel* vm)
    : m_vm(vm)
{ }

bool DisplayNavigation::HasFolderList() const
{
    return NavigationManager::HasFolderList(m_vm);
}

QList<QFileInfo> DisplayNavigation::fileList() const
{
    return NavigationManager::GetCollection();
}

int DisplayNavigation::currentIndex() const
{
    return NavigationManager::GetCurrentIndex();
}

int DisplayNavigation::nextIndex() const
{
    // The second image of a side-by-side pair, or one step forward.
    const int count = NavigationManager::GetCount();
    // Side by side, the second image depends on the current index, the count and looping; when
    // there is none, -1 stands for no position.
    if (settings::imageScaling().ShowImageSideBySide) {
        const std::optional<int> second
            = core::IterationRules::sideBySideSecond(currentIndex(), count, settings::ui().Looping);
        return second.value_or(-1);
    }
    return NavigationManager::GetNextIndex();
}

std::optional<QFileInfo> DisplayNavigation::nextFile() const
{
    // A position without a path yields no file instead of an empty QFileInfo.
    const std::optional<QString> path = NavigationManager::GetFileNameAt(nextIndex());
    if (!path)
        return std::nullopt;
    return QFileInfo(*path);
}

core::PreLoadValuePtr DisplayNavigation::currentPreLoadValue() const
{
    return NavigationManager::GetCurrentPreLoadValue();
}

core::PreLoadValuePtr DisplayNavigation::nextPreLoadValue() const
{
    // The local shared pointer keeps the iterator alive through the lookup, even if navigation
    // lets go of it.
    const std::shared_ptr<ImageIterator> iterator = NavigationManager::CurrentIterator();
    return iterator ? iterator->GetPreLoadValue(nextIndex()) : nullptr;
}

std::optional<core::TiffPageNumber> DisplayNavigation::tiffPage() const
{
    // The record can outlast the file it was made for, so its path must match the file shown;
    // otherwise another image would carry its page number.
    const std::shared_ptr<core::TiffNavigationInfo> record = TiffPageNavigator::TiffInfo();
    if (!record || !m_vm || TiffPageNavigator::TiffInfoPath() != core::fullPathOf(m_vm->Orvixer()->FileInfo()))
        return std::nullopt;
    return core::TiffPageNumber { record->CurrentPage, record->PageCount };
}

void DisplayNavigation::ShowFullPicture()
{
    // The task is handed over and not awaited, so the caller does not learn when the picture is
    // ready.
    if (m_vm)
        core::runContained(UpdateImage::ShowFullPictureAsync(m_vm), {}, QString());
}

} // namespace mervane::ui
