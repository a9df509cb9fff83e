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
//
// Memory is a budget, not a count: the cache keeps the display copies of its whole window, but the
// full-resolution pixels of large pictures only for the shown position and its nearest neighbours
// (the position itself first, then outward, ahead first in the direction of travel) as far as they
// fit the budget, counted with the full pictures its loads are decoding (FullResolutionRule). The
// loader is asked, once it knows a picture's size, whether its full picture fits; when the shown
// position moves, pictures that no longer fit keep their display copies alone. While the picture is
// covered (the full gallery), no full picture is kept at all.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Preloading/EvictingDictionary.h"
#include "core/Preloading/FullResolutionRule.h"
#include "core/Preloading/PreLoadValue.h"
#include "core/Preloading/PreLoaderConfig.h"

#include <QFileInfo>
#include <QFuture>
#include <QList>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace mervane::core {

// How many positions a pass loads ahead of and behind the current one.
struct PreLoaderIterations
{
    // The deepest window read from the settings on either side.
    static constexpr int MaxIterations = 20;

    int Positive = 6;
    int Negative = 4;

    // The settings' counts made safe to use: each within 0 .. MaxIterations, and the defaults when
    // both come to 0 (the window always holds the shown image).
    static PreLoaderIterations clamped(int positive, int negative)
    {
        PreLoaderIterations iterations { std::clamp(positive, 0, MaxIterations),
            std::clamp(negative, 0, MaxIterations) };
        return iterations.Positive + iterations.Negative > 0 ? iterations : PreLoaderIterations {};
    }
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
    // The same, told which full-resolution pictures fit the budget at the file's place.
    using BudgetedLoader = std::function<ImageModelPtr(
        const QFileInfo& file, std::stop_token token, const FullResolutionAllowance& keepFullResolution)>;
    using FileList = QList<QFileInfo>;
    using Entry = std::pair<std::int32_t, PreLoadValuePtr>;

    // The cache capacity is Positive + Negative; 0 or less throws std::out_of_range
    // ("Size must be positive.").
    // Without a budget: every picture is kept as the loader made it.
    PreLoader(Loader loader, PreLoaderIterations iterations, int parallelism = PreLoaderConfig::PreLoadParallelism());
    PreLoader(BudgetedLoader loader, PreLoaderIterations iterations, qint64 fullResolutionBudget,
        int parallelism = PreLoaderConfig::PreLoadParallelism());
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

    // ---- The budget of full-resolution pixels ----
    // The position shown now and the direction of travel (PreLoadAsync sets them too): the budget is
    // counted outward from here, and full pictures that no longer fit are dropped at once.
    void setCurrent(std::int32_t index, bool reverse, std::int32_t count);
    // Whether a full picture of `bytes` fits at `index` beside what nearer entries hold now: for a load
    // of the owner's own.
    FullResolutionAllowance fullResolutionAllowance(std::int32_t index) const;
    qint64 fullResolutionBudget() const { return m_budget; }
    // While covered no full picture is kept: those held go at once, loads keep their copies only.
    void setPictureCovered(bool covered);
    bool isPictureCovered() const { return m_covered.load(); }
    // The full-resolution bytes the cache holds now.
    qint64 fullResolutionBytes() const;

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

    struct Position
    {
        std::int32_t index = -1;
        bool reverse = false;
        std::int32_t count = 0;
    };
    Position position() const;
    // Nearness to the shown position: 0 for it, then 1, 2, 3... alternating ahead and behind, ahead
    // first in the direction of travel.
    static std::int64_t rankOf(std::int32_t index, const Position& at);
    // The full pictures held by entries and reserved by running loads, except those of `except`.
    std::vector<FullResolutionRule::Holding> holdings(std::int32_t except, bool withReservations) const;
    void dropFullResolution(const std::vector<std::int32_t>& indexes);
    // A load's allowance: the bytes it is allowed are reserved until the load ends, so that loads
    // running side by side never take more than the budget between them.
    bool reserveFullResolution(std::int32_t index, qint64 bytes);
    void releaseReservation(std::int32_t index);
    // Drops the full pictures that no longer fit, farthest first.
    void trimToBudget();

    const BudgetedLoader m_loader;
    const qint64 m_budget;
    const int m_parallelism;
    EvictingDictionary<PreLoadValue> m_cache;

    mutable std::mutex m_iterationsMutex;
    PreLoaderIterations m_iterations;

    mutable std::mutex m_positionMutex;
    Position m_position;
    std::mutex m_trimMutex;
    mutable std::mutex m_reservationMutex;
    std::map<std::int32_t, qint64> m_reserved;

    // Serialises "is the index cached? then insert its placeholder", so two loads of one index
    // never run at once, and keeps a failed load from dropping its entry while Resynchronize moves it.
    std::mutex m_placeholderMutex;

    std::mutex m_stopMutex;
    std::optional<std::stop_source> m_stopSource;
    std::atomic<int> m_running { 0 };
    std::atomic<bool> m_disposed { false };
    std::atomic<bool> m_covered { false };

    // Declared last so that they are destroyed (and drained) before anything the tasks use.
    QThreadPool m_loadPool;
    QThreadPool m_passPool;
};

} // namespace mervane::core
