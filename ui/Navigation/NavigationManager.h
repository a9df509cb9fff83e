// The one door to the current folder list. Every way of moving through images ends here: keys and
// commands, the bars, the mouse wheel, the gallery and the slideshow. It decides whether a navigation
// may run (CanNavigate), turns a request into a target index and hands it to the image loader, which
// cancels the previous navigation and steps the iterator. It forwards the loading entry points to
// the image loader, owns the iterator's creation and disposal, and offers read-only accessors of the
// list and of the preload cache. GUI thread only.
#pragma once

#include "core/FileHandling/TiffNavigationInfo.h"
#include "core/Preloading/PreLoadValue.h"
#include "ui/Navigation/ImageIterator.h"

#include <QFileInfo>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class NavigationManager
{
public:
    using FileList = QList<QFileInfo>;

    // ---- The slots ----
    // The iterator of the process; null until the first file is opened. A disposed iterator stays in
    // the slot with an empty list until the next one replaces it.
    static std::shared_ptr<ImageIterator> CurrentIterator();
    // Puts an iterator into the slot (the previous one is disposed unless it is the same).
    static void setCurrentIterator(std::shared_ptr<ImageIterator> iterator);

    // ---- The guard ----
    // True when there is a list with files, no crop mode, no modal pop-up, the title is not being
    // edited and a file is shown.
    static bool CanNavigate(MainViewModel* vm);
    // A folder list with files and a file shown, whatever blocks navigation meanwhile (a dialog over
    // the view, crop mode, the title being edited): what titles and sizes count the file's place by.
    static bool HasFolderList(MainViewModel* vm);

    // ---- Stepping ----
    // One step forward or back; with the full gallery open the gallery is paged instead; on a
    // multi-page TIFF the pages come first. A caller's stop token stops the step as well.
    static QCoro::Task<void> Navigate(bool next, MainViewModel* vm, std::stop_token token = {});
    static QCoro::Task<void> Navigate(int index, MainViewModel* vm);
    // The list entry with the same full path (exact, case-sensitive); nothing when absent.
    static QCoro::Task<void> Navigate(QFileInfo file, MainViewModel* vm);
    static QCoro::Task<void> NavigateIncrements(MainViewModel* vm, bool next, bool is10, bool is100);
    static QCoro::Task<void> NavigateFirstOrLast(bool last, MainViewModel* vm);
    // Next and previous as commands: with the full gallery open they move the gallery's selection.
    static QCoro::Task<void> Iterate(bool next, MainViewModel* vm, std::stop_token token = {});
    static QCoro::Task<void> NavigateBetweenDirectories(bool next, MainViewModel* vm);
    static QCoro::Task<void> NavigateBetweenArchives(bool next, MainViewModel* vm);

    // ---- Loading (forwarded to ImageLoader) ----
    static QCoro::Task<void> LoadPicFromStringAsync(QString text, MainViewModel* vm);
    // A copied or dropped file's local path: the file or folder, or a message that it is missing.
    static QCoro::Task<void> LoadPicFromPathAsync(QString path, MainViewModel* vm);
    static QCoro::Task<void> LoadPicFromFile(QString path, MainViewModel* vm, std::optional<QFileInfo> file);
    static QCoro::Task<void> LoadPicFromArchiveAsync(QString path, MainViewModel* vm);
    static QCoro::Task<void> LoadPicFromUrlAsync(QString url, MainViewModel* vm);
    static QCoro::Task<void> LoadPicFromDirectoryAsync(
        QString folder, MainViewModel* vm, std::optional<QFileInfo> file);
    // The command OpenLastFile: the recorded last file, else the newest history entry, else the
    // start-up menu.
    static QCoro::Task<void> LoadLastFileAsync(MainViewModel* vm);
    // Opens a file outside the current list: shows it at once, then replaces the iterator (over
    // `list` at `index` when given, else over the file's folder) and finishes titles and history.
    static QCoro::Task<void> LoadWithoutImageIterator(QFileInfo file, MainViewModel* vm,
        std::optional<FileList> list = std::nullopt, int index = 0,
        std::optional<ImageIterator::ListSource> source = std::nullopt);

    // ---- TIFF pages ----
    // Next or previous on a TIFF: its pages first, then the neighbouring file `target`.
    static QCoro::Task<void> TiffNavigation(MainViewModel* vm, QString path, int target);
    // A TIFF being opened: true when it has pages and its first page is now shown.
    static QCoro::Task<bool> CheckIfTiffAndUpdate(MainViewModel* vm, QFileInfo file, int index);
    // The page record of the TIFF being paged through, or null.
    static std::shared_ptr<core::TiffNavigationInfo> TiffInfo();

    // ---- The iterator's life ----
    // Creates the iterator for OrvixerModel.FileInfo when the slot is empty; nothing otherwise, nor
    // when something else is opened while the folder is listed (that ends the listing).
    static QCoro::Task<void> InitializeImageIterator(MainViewModel* vm, bool rememberStartFolder);
    // A folder is being listed for the picture on show (its list is not there yet).
    static bool IsListing();
    // Clears the cache and empties the list; the emptied iterator stays in the slot.
    static QCoro::Task<void> DisposeImageIteratorAsync();

    // ---- The list (a snapshot; -1, none or true without an iterator) ----
    static bool IsCollectionEmpty();
    static FileList GetCollection();
    static std::optional<QString> GetFileNameAt(int index);
    static std::optional<QString> GetCurrentFileName();
    // One step forward (wrapping when looping, else staying at the last file). No side effects.
    static std::optional<QString> GetNextFileName();
    static int GetCurrentIndex();
    static int GetNextIndex();
    static int GetNonZeroIndex();
    static int GetCount();
    static std::optional<QFileInfo> GetInitialFileInfo();

    // ---- The preload cache (none without an iterator) ----
    static core::PreLoadValuePtr TryGetPreLoadValue(const QFileInfo& file);
    static core::PreLoadValuePtr GetCurrentPreLoadValue();
    static core::PreLoadValuePtr GetNextPreLoadValue();
    static QCoro::Task<core::PreLoadValuePtr> GetPreLoadValueAsync(int index);
    static QCoro::Task<core::PreLoadValuePtr> GetPreLoadValueAsync(QFileInfo file);
    static QCoro::Task<core::PreLoadValuePtr> GetCurrentPreLoadValueAsync();
    static QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync();

    // ---- List operations (nothing without an iterator) ----
    static QCoro::Task<void> ReloadFileListAsync();
    static void PreloadAsync();
    static QCoro::Task<void> QuickReload();
    static QCoro::Task<void> AddFile(QFileInfo file);
    static void RemoveItemFromPreLoader(const QString& path);

    // Empties both slots (tests; the program's end).
    static void reset();

private:
    // Lists the folder of a picture on show; the gallery is told when the listing ends.
    static QCoro::Task<std::shared_ptr<ImageIterator>> ListFolderAsync(
        QFileInfo file, MainViewModel* vm, bool rememberStartFolder, std::stop_token stop);
};

} // namespace mervane::ui
