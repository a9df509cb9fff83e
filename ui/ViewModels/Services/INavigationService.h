// Navigation, the file list, the slideshow and the single-instance pipe as the view models and the
// interface logic reach them. The navigation layer implements it for the one main view model and the
// composition root hands it over (MainViewModel::setNavigationService). GUI thread only.
#pragma once

#include "core/Preloading/PreLoadValue.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <stop_token>

namespace mervane::ui {

class INavigationService
{
public:
    virtual ~INavigationService() = default;

    // A file list with files, a file shown, and nothing that blocks navigation (crop mode, a modal
    // pop-up, the title being edited).
    virtual bool CanNavigate() const = 0;
    // The number of files in the list, -1 without a list.
    virtual int GetCount() const = 0;
    // The index of the current file in the list, -1 without a list.
    virtual int GetCurrentIndex() const = 0;

    // One image forward or back (the gallery's selection while the full gallery is open).
    virtual QCoro::Task<void> Iterate(bool next, std::stop_token stop) = 0;
    virtual QCoro::Task<void> NavigateBetweenDirectories(bool next) = 0;
    virtual QCoro::Task<void> NavigateBetweenArchives(bool next) = 0;
    virtual QCoro::Task<void> NavigateFirstOrLast(bool last) = 0;
    // 10 or 100 images forward or back.
    virtual QCoro::Task<void> NavigateIncrements(bool next, bool skip10, bool skip100) = 0;
    // Opens the text as the current image (a file of the current folder is navigated to).
    virtual QCoro::Task<void> LoadPicFromFile(QString path) = 0;
    // Reloads the current file, else the last history entry, else the address in the title, else a
    // clipboard image.
    virtual QCoro::Task<void> ReloadAsync() = 0;
    // Reads the current folder's list again, keeping the current file.
    virtual QCoro::Task<void> ReloadFileListAsync() = 0;
    // Forgets the preloaded copy of a file that was just written, so that it is read again.
    virtual void RemoveItemFromPreLoader(const QString& path) = 0;
    // The preload entry of the image after the current one (loaded first when not cached), or null.
    virtual QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync() = 0;

    virtual bool IsSlideshowRunning() const = 0;
    // Starts the slideshow; 0 or less uses the interval from the settings.
    virtual QCoro::Task<void> StartSlideshow(int milliseconds) = 0;
    virtual void StopSlideshow() = 0;

    // Starts the single-instance pipe server (or re-arms it to load received paths here).
    virtual void StartListeningForArguments() = 0;
    // False makes a running pipe server hand the next received path to a new process.
    virtual void SetOpenInSameWindow(bool sameWindow) = 0;
};

} // namespace mervane::ui
