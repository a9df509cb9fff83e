// The list of the folder (or folder tree) that the shown image belongs to, the position of the shown
// image in it, the preload cache around that position and the watch on the folder. It owns the
// stepping rules and performs a step: it makes an index current, finds or decodes its image (waiting
// a bounded time for one the preloader is still decoding), hands it to UpdateImage, which drops it
// when the user has moved on, and then updates the taskbar, the preloading and the history.
//
// Everything runs on the GUI thread: the list and the index change only there, together with the
// cache, so every step sees a consistent pair; decoding and listing run on workers, which get copies.
// A step that has been overtaken (its index is no longer current, or its stop source was asked to
// stop) shows nothing. NavigationManager holds the one iterator of the process. While the full
// gallery covers the picture, the cache keeps no full-resolution pictures.
#pragma once

#include "core/FileHandling/FileListOptions.h"
#include "core/Navigation/FileListChanges.h"
#include "core/Navigation/HeldKeyThrottle.h"
#include "core/Navigation/NavigateTo.h"
#include "core/Platform/IFolderWatcher.h"
#include "core/Preloading/PreLoader.h"
#include "core/Saving/FileSnapshot.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <stop_token>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class ImageIterator : public QObject, public std::enable_shared_from_this<ImageIterator>
{
    Q_OBJECT
public:
    using FileList = QList<QFileInfo>;

    // How the list was made, so that it can be made again the same way after a change on disk.
    struct ListSource
    {
        // The folder listed (a file's folder, a folder tree's root, an extraction folder).
        QString Folder;
        bool IncludeSubfolders = false;
    };

    // The listing options of a source, read from the settings on the GUI thread so that the worker
    // that lists reads none: the one builder of listing options. `stop` ends the listing early.
    static core::FileListOptions ListOptionsFor(const ListSource& source, std::stop_token stop = {});
    // Options that count the files a listing leaves out (names that are not UTF-8), and the message
    // that says so once such a listing opened its folder.
    static core::FileListOptions CountingLeftOut(core::FileListOptions options);
    static void TellLeftOut(MainViewModel* vm, const core::FileListOptions& options);

    // An iterator over a list the caller has made, at `index` (-1 when the file is not in it).
    // Writes the count into OrvixerModel.Maximum and starts watching the file's folder.
    ImageIterator(const QFileInfo& file, FileList list, int index, ListSource source, MainViewModel* vm);
    ~ImageIterator() override;

    // The folder listing for a file: its folder, or the remembered folder tree's root when
    // rememberStartFolder, IncludeSubDirectories and StartUpDirectory call for it (rules of
    // rootOfNewImageList). Reads the settings: GUI thread.
    static ListSource listSourceFor(const QFileInfo& file, bool rememberStartFolder);
    // Lists the file's folder on a worker and builds the iterator, positioned at the file. With
    // rememberStartFolder, StartUpDirectory then names the folder listed. A stop ends the listing
    // early: the iterator then has an empty list.
    static QCoro::Task<std::shared_ptr<ImageIterator>> CreateAsync(
        QFileInfo file, MainViewModel* vm, bool rememberStartFolder, std::stop_token stop = {});

    // ---- The list ----
    const FileList& FileListSnapshot() const { return m_list; }
    int Count() const { return static_cast<int>(m_list.size()); }
    int CurrentIndex() const { return m_currentIndex; }
    const QFileInfo& InitialFileInfo() const { return m_initialFileInfo; }
    const ListSource& Source() const { return m_source; }
    bool IsMovingBackwards() const { return m_isMovingBackwards; }
    bool IsWatcherEnabled() const { return m_isWatcherEnabled; }
    // While paused (calls nest), the folder watcher's events are dropped: an operation that adds a
    // file to the list itself (a duplicate) is not answered a second time by the watcher.
    void pauseWatcher() { ++m_watcherPauses; }
    void resumeWatcher() { m_watcherPauses = std::max(0, m_watcherPauses - 1); }
    bool IsWatcherPaused() const { return m_watcherPauses > 0; }
    bool IsFileListChanging() const { return m_listChanging > 0; }
    bool IsDisposed() const { return m_disposed; }
    // CurrentIndex + 1, or 1 when that passes the count.
    int GetNonZeroIndex() const;
    // The full path of the file at index; empty outside the list.
    QString GetFileNameAt(int index) const;
    // The index of the full gallery's highlighted file `path` (at `index` before the folder changed)
    // in the changed list: where it moved or was renamed to, else the tile now at its place.
    int highlightAfterChange(const QString& path, int index, const QList<QPair<QString, QString>>& renames) const;

    // Replaces the list (a re-sort, a reload) and makes the shown file's new position current; the
    // cache follows its files. Returns the new index (-1 when the shown file is not in the list).
    int ReplaceList(FileList list, const QString& shownPath);

    // ---- Stepping ----
    // The target of a step from index by the stepping rules; -1 for a direction outside the four.
    // Next and previous set IsMovingBackwards; jumps of 100, first and last drop the preload cache
    // when the list is longer than the preload window.
    int GetIteration(
        int index, core::NavigateTo to, bool doubleStep = false, bool skip10 = false, bool skip100 = false);
    // Steps to index. A step (next, previous, a jump) in side-by-side display lands on the next pair;
    // a held key advances at most once per NavSpeed seconds (paced: the caller has already asked
    // TryPaceHeldKey).
    QCoro::Task<void> NextIteration(int index, std::stop_source source, bool isStep = true, bool paced = false);
    // First or last (side-by-side display: the first or the last pair).
    QCoro::Task<void> NextIteration(core::NavigateTo to, std::stop_source source);
    QCoro::Task<void> TimerIteration(int index, std::stop_source source);
    // Whether a step may run now: always, unless a key is held (and the display is not side by
    // side): then at most once per NavSpeed seconds, and not while the image of the last held-key
    // step is still loading. A step that may not run is dropped.
    bool TryPaceHeldKey(bool isStep);
    // Makes index current and shows its image; never fails towards the caller.
    QCoro::Task<void> IterateToIndex(int index, std::stop_source source);

    // ---- The preload cache ----
    core::PreLoader& Preloader() { return *m_preloader; }
    core::PreLoadValuePtr GetPreLoadValue(int index) const;
    core::PreLoadValuePtr GetPreLoadValue(const QFileInfo& file) const;
    core::PreLoadValuePtr GetCurrentPreLoadValue() const;
    // The cached entry one step from the current index in the direction of travel.
    core::PreLoadValuePtr GetNextPreLoadValue() const;
    // The entry of index, decoded and cached first when missing; null outside the list.
    QCoro::Task<core::PreLoadValuePtr> GetOrLoadPreLoadValueAsync(int index);
    QCoro::Task<core::PreLoadValuePtr> GetOrLoadPreLoadValueAsync(QFileInfo file);
    QCoro::Task<core::PreLoadValuePtr> GetCurrentPreLoadValueAsync();
    // The second image of side-by-side display: the entry one step forward.
    QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync();
    // Starts a preload pass around the current index (not awaited by anyone); while an earlier pass
    // still runs, once that one ends.
    void PreloadAsync();
    void Add(int index, core::ImageModelPtr model);
    void Add(const QFileInfo& file, core::ImageModelPtr model);
    bool RemoveItemFromPreLoader(int index);
    bool RemoveItemFromPreLoader(const QString& path);
    bool RemoveCurrentItemFromPreLoader();
    void Resynchronize();
    void Clear();

    // ---- Changes on disk ----
    // Watches the file's folder (with its subfolders when IncludeSubDirectories is on) and records
    // the file as InitialFileInfo; replaces any earlier watch of this iterator.
    void InitiateFileSystemWatcher(const QFileInfo& file);
    // A file the program itself created (a duplicate): taken into the list at once.
    QCoro::Task<void> AddFile(QFileInfo file);
    // The changes noticed so far are applied now rather than after the short gathering delay.
    QCoro::Task<void> ApplyPendingChangesAsync();
    // How long changes on disk are gathered before the list follows them.
    static constexpr std::chrono::milliseconds ChangeGatheringDelay { 100 };

    // ---- Reloads ----
    // Lists the folder again (after the subfolder setting changed), keeping the shown file current,
    // and rebuilds the preload cache around it.
    QCoro::Task<void> ReloadFileListAsync();
    // Shows the current file again from disk (it was changed by the program itself, or by another
    // program: the folder watcher reports it).
    QCoro::Task<void> QuickReload();

    // Drops the cache; stops the watch; later steps do nothing. Safe to call twice.
    void Dispose();

    // How long a step waits for an image the preloader is still decoding before decoding it itself.
    static std::chrono::milliseconds preloadWaitLimit();
    static void setPreloadWaitLimit(std::chrono::milliseconds limit);

Q_SIGNALS:
    // The list or the shown file's place in it changed because of the disk (tests, the gallery).
    void fileListChanged();
    // A batch of changes on disk reached the list: files renamed (old and new full paths) and files
    // created or written anew (the gallery keeps its tiles and pictures in step by these).
    void filesChanged(const QList<QPair<QString, QString>>& renamed, const QStringList& created);

private:
    void setCurrentIndexFromList(const QString& shownPath);
    void writeCount();
    void followGalleryCover();
    bool isCurrent(int index, const std::stop_source& source) const;
    QCoro::Task<void> LoadingPreview(int index, std::stop_source source);
    void afterStep(int index, const core::PreLoadValuePtr& entry);
    QCoro::Task<void> showStep(int index, core::PreLoadValuePtr entry, std::stop_source source);

    void onFileCreated(const QString& path);
    void onFileDeleted(const QString& path);
    void onFileRenamed(const QString& oldPath, const QString& newPath);
    void onFileChanged(const QString& path);
    void onWatchInvalidated();
    bool acceptsEvents() const;
    void scheduleChanges();
    QCoro::Task<void> applyChanges();
    // Files whose contents are new after the batch (written in place, created over, or replaced by a
    // file renamed onto their name), by their paths after it; `listed`: the paths of the old list.
    static QSet<QString> rewrittenFiles(const core::FileListChanges& changes, const QSet<QString>& listed);
    void applyChangesToCache(const core::FileListChanges& changes, const QSet<QString>& rewritten);
    // True when the shown file was read again after its last write (the program's own save reloads
    // it): a report of that write shows nothing anew.
    bool reloadedSinceWritten(const QString& path) const;

    QPointer<MainViewModel> m_vm;
    FileList m_list;
    int m_currentIndex = -1;
    // The index a step is loading (not yet shown), -1 when none.
    int m_loadingIndex = -1;
    QFileInfo m_initialFileInfo;
    ListSource m_source;
    std::unique_ptr<core::PreLoader> m_preloader;
    bool m_isMovingBackwards = false;
    const bool m_isWatcherEnabled;
    int m_watcherPauses = 0;
    int m_listChanging = 0;
    bool m_disposed = false;

    std::unique_ptr<core::IFolderWatcher> m_watcher;
    core::FileListChanges m_pendingChanges;
    QTimer m_changeTimer;
    bool m_applyingChanges = false;
    // The file the last reload read, as the reload found it.
    QString m_reloadedPath;
    std::optional<core::FileSnapshot> m_reloadedSnapshot;

    core::HeldKeyThrottle m_heldKey;
    // The last pass the preloader started, and whether a request it made skip waits for its end.
    QFuture<core::PreLoadPassResult> m_preloadPass;
    bool m_preloadAgain = false;
    // Tells when a watched pass ends. A continuation on the pass instead could run at once on this
    // thread while Qt holds the pass's continuation lock, and a step made from it hung the program.
    QFutureWatcher<core::PreLoadPassResult> m_preloadPassWatcher;
};

} // namespace mervane::ui
