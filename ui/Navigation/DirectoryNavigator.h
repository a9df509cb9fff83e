// Moving to the next or previous folder: inside a list that spans subfolders, to the first file of
// the neighbouring folder in the list; otherwise to the neighbouring folder on disk that holds images
// (searched on a worker, in natural name order, wrapping around). While an archive is browsed, the
// archive's own folder stands for the extraction folder on disk: the search moves among the
// archive's neighbours and never walks the temporary folder. GUI thread.
#pragma once

#include <memory>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ImageIterator;
class MainViewModel;

class DirectoryNavigator
{
public:
    static QCoro::Task<void> NavigateBetweenDirectories(
        bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm);
    static QCoro::Task<void> NavigateToNextDirectory(
        bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm);
    static QCoro::Task<void> NavigateDirectoryWithinSubdirectories(
        bool next, std::shared_ptr<ImageIterator> iterator, MainViewModel* vm);
};

} // namespace mervane::ui
