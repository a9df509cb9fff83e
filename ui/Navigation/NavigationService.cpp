/*
 * Answers the view models' navigation interface by passing each call on to static functions of
 * NavigationManager, ErrorHandling, Slideshow, InstanceHandOff or IPC. The object keeps no
 * navigation state: its one field is the view model, handed to the calls that ask for one, while
 * the index, the count and the cache come from the manager's single iterator. The coroutine
 * methods finish when the task they forward to has finished.
 */
#include "ui/Navigation/NavigationService.h"

#include "core/SingleInstance/IPC.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/Slideshow.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

// The view model is held weakly: the QPointer turns null when it is destroyed, and the calls below
// then pass null.
NavigationService::NavigationService(MainViewModel* vm)
    : m_vm(vm)
{ }

bool NavigationService::CanNavigate() const
{
    return NavigationManager::CanNavigate(m_vm);
}

int NavigationService::GetCount() const
{
    return NavigationManager::GetCount();
}

int NavigationService::GetCurrentIndex() const
{
    // Gives -1 while there is no iterator, so a caller must test it before using it as a list
    // position.
    return NavigationManager::GetCurrentIndex();
}

QCoro::Task<void> NavigationService::Iterate(bool next, std::stop_token stop)
{
    auto iterateTask = NavigationManager::Iterate(next, m_vm, stop);
    co_await std::move(iterateTask);
}

QCoro::Task<void> NavigationService::NavigateBetweenDirectories(bool next)
{
    auto navigateBetweenDirectoriesTask = NavigationManager::NavigateBetweenDirectories(next, m_vm);
    co_await std::move(navigateBetweenDirectoriesTask);
}

QCoro::Task<void> NavigationService::NavigateBetweenArchives(bool next)
{
    auto navigateBetweenArchivesTask = NavigationManager::NavigateBetweenArchives(next, m_vm);
    co_await std::move(navigateBetweenArchivesTask);
}

QCoro::Task<void> NavigationService::NavigateFirstOrLast(bool last)
{
    auto navigateFirstOrLastTask = NavigationManager::NavigateFirstOrLast(last, m_vm);
    co_await std::move(navigateFirstOrLastTask);
}

QCoro::Task<void> NavigationService::NavigateIncrements(bool next, bool skip10, bool skip100)
{
    auto navigateIncrementsTask = NavigationManager::NavigateIncrements(m_vm, next, skip10, skip100);
    co_await std::move(navigateIncrementsTask);
}

QCoro::Task<void> NavigationService::LoadPicFromFile(QString path)
{
    // The interface takes a path alone, so the optional file record goes in empty.
    auto loadPicFromFileTask = NavigationManager::LoadPicFromFile(path, m_vm, std::nullopt);
    co_await std::move(loadPicFromFileTask);
}

QCoro::Task<void> NavigationService::ReloadAsync()
{
    // Reloading the picture goes through ErrorHandling, not through the manager.
    auto reloadAsyncTask = ErrorHandling::ReloadAsync(m_vm);
    co_await std::move(reloadAsyncTask);
}

void NavigationService::RemoveItemFromPreLoader(const QString& path)
{
    NavigationManager::RemoveItemFromPreLoader(path);
}

QCoro::Task<void> NavigationService::ReloadFileListAsync()
{
    auto reloadFileListAsyncTask = NavigationManager::ReloadFileListAsync();
    co_await std::move(reloadFileListAsyncTask);
}

QCoro::Task<core::PreLoadValuePtr> NavigationService::GetNextPreLoadValueAsync()
{
    auto getNextPreLoadValueAsyncTask = NavigationManager::GetNextPreLoadValueAsync();
    // The value is null without an iterator, so callers must test it.
    co_return co_await std::move(getNextPreLoadValueAsyncTask);
}

bool NavigationService::IsSlideshowRunning() const
{
    return Slideshow::IsRunning();
}

QCoro::Task<void> NavigationService::StartSlideshow(int milliseconds)
{
    auto startSlideshowTask = Slideshow::StartSlideshow(m_vm, milliseconds);
    co_await std::move(startSlideshowTask);
}

void NavigationService::StopSlideshow()
{
    Slideshow::StopSlideshow(m_vm);
}

void NavigationService::StartListeningForArguments()
{
    InstanceHandOff::StartListeningForArguments(m_vm);
}

void NavigationService::SetOpenInSameWindow(bool sameWindow)
{
    // Takes effect at once both ways: true starts the same listening as
    // StartListeningForArguments, false switches the listener off and needs no view model.
    if (sameWindow)
        InstanceHandOff::StartListeningForArguments(m_vm);
    else
        core::IPC::SwitchListenerOff();
}

} // namespace mervane::ui
