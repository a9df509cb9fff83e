// The preload cache: decoded images of the positions around the current one in a folder's file list.
//
// The preloader decodes nothing itself: its loader (given at construction, never replaced) turns a
// file into an ImageModel on one of the preloader's own worker threads. Entries are PreLoadValue
// records in an EvictingDictionary keyed by list index. A preload pass loads the positions ahead of
// and behind the current one, nearest first, with at most `parallelism` loads at once; only one pass
// runs at a time and a request made during a pass is dropped.
//
// Images are shared values: evicting, removing or clearing an entry only drops the cache's reference,
// so pixels that a view (or a waiter holding the entry) still uses stay valid.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Preloading/EvictingDictionary.h"
#include "core/Preloading/PreLoadValue.h"
#include "core/Preloading/PreLoaderConfig.h"

#include <QFileInfo>
#include <QFuture>
#include <QList>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace mervane::core {

// How many positions a pass loads ahead of and behind the current one.
struct PreLoaderIterations
{
    int Positive = 6;
    int Negative = 4;
};

enum class PreLoadPassResult {
    Completed, // the pass loaded (or found cached) every position it covers
    Skipped, // another pass was running; nothing was started
    Cancelled, // the pass was cancelled by Clear, Resynchronize or disposal
};

class PreLoader
{
public:
    // Decodes one file; runs on a worker thread; should stop early when the token asks for it.
    // A null result or an exception counts as a failed load.
    using Loader = std::function<ImageModelPtr(const QFileInfo& file, std::stop_token token)>;
    using FileList = QList<QFileInfo>;
    using Entry = std::pair<std::int32_t, PreLoadValuePtr>;

    // The cache capacity is Positive + Negative; 0 or less throws std::out_of_range
    // ("Size must be positive.").
    PreLoader(Loader loader, PreLoaderIterations iterations, int parallelism = PreLoaderConfig::PreLoadParallelism());
    // Disposes and waits for the running pass and loads to end.
    ~PreLoader();

    PreLoader(const PreLoader&) = delete;
    PreLoader& operator=(const PreLoader&) = delete;

    // The counts that the next passes use (the capacity stays as constructed).
    void setIterations(PreLoaderIterations iterations);
    PreLoaderIterations iterations() const;
    int parallelism() const { return m_parallelism; }

    // Loads the index into the cache unless it is already there (also while loading) on the
    // preloader's workers. True when the index is cached afterwards; false when the index is outside
    // the list, the load failed or was cancelled.
    QFuture<bool> AddAsync(std::int32_t index, const FileList& list, bool reverse = false, std::stop_token token = {});
    // The same load, synchronously on the calling thread.
    bool loadIndex(std::int32_t index, const FileList& list, bool reverse = false, std::stop_token token = {});

    // Stores an already decoded model as a finished entry (replacing any entry under the index).
    bool Add(std::int32_t index, const FileList& list, ImageModelPtr model, bool reverse = false);

    // The entry under the index (the list is not consulted); a loading entry is returned as it is.
    PreLoadValuePtr Get(std::int32_t index, const FileList& list) const;
    // The entry under the index of the same file (same full path) in the list.
    PreLoadValuePtr Get(const QFileInfo& file, const FileList& list) const;

    // A cached entry at once (also while loading: wait on it with WaitForLoadingCompleteAsync);
    // otherwise loads it first. Null when the index is outside the list or the load failed.
    QFuture<PreLoadValuePtr> GetOrLoadAsync(std::int32_t index, const FileList& list);
    // By file: the first cached entry of the same file decides the index, else its place in the list.
    QFuture<PreLoadValuePtr> GetOrLoadAsync(const QFileInfo& file, const FileList& list);

    bool Remove(std::int32_t index, const FileList& list);
    // Removes the first cached entry (in cache order) whose file has this full path.
    bool Remove(const QString& path, const FileList& list);

    // Re-keys the cache after the list changed: entries follow their files to their new indexes,
    // entries of files no longer listed are dropped. Cancels the running pass.
    void Resynchronize(const FileList& list);

    // Cancels the running pass and empties the cache.
    void Clear();

    // Starts one pass around currentIndex unless one runs. The future finishes when the pass ends.
    QFuture<PreLoadPassResult> PreLoadAsync(std::int32_t currentIndex, bool reverse, const FileList& list);

    // Clear, once. Nothing refuses work afterwards.
    void Dispose();

    // A snapshot of the cached entries (index and entry) in cache order.
    std::vector<Entry> entries() const;

private:
    PreLoadPassResult runPass(std::int32_t currentIndex, bool reverse, const FileList& list, std::stop_token token);
    bool runLoop(int count, const std::function<std::int32_t(int)>& indexOf, std::int32_t front, const FileList& list,
        bool reverse, std::stop_token token);
    bool loadIndexRelativeTo(
        std::int32_t index, std::int32_t evictionReference, const FileList& list, bool reverse, std::stop_token token);
    void cancelPass(bool forgetSource);
    std::optional<std::int32_t> cachedIndexOf(const QString& path) const;

    const Loader m_loader;
    const int m_parallelism;
    EvictingDictionary<PreLoadValue> m_cache;

    mutable std::mutex m_iterationsMutex;
    PreLoaderIterations m_iterations;

    // Serialises "is the index cached? then insert its placeholder", so two loads of one index
    // never run at once, and keeps a failed load from dropping its entry while Resynchronize moves it.
    std::mutex m_placeholderMutex;

    std::mutex m_stopMutex;
    std::optional<std::stop_source> m_stopSource;
    std::atomic<int> m_running { 0 };
    std::atomic<bool> m_disposed { false };

    // Declared last so that they are destroyed (and drained) before anything the tasks use.
    QThreadPool m_loadPool;
    QThreadPool m_passPool;
};

} // namespace mervane::core
