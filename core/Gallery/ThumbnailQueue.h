// The gallery's thumbnail work: a bounded pool of workers that serves the newest request first.
//
//  - Request(path, height) asks for a thumbnail. The newest request is served first, so the tiles the
//    user has just scrolled to come before those asked for earlier. A request for a path already
//    waiting joins it (moved to the front, the larger height kept); a path being made at the same or a
//    larger height is not started again.
//  - Retain(wanted) drops what is no longer wanted: waiting requests for other paths are removed and
//    running ones are asked to stop (their results are not delivered). Cancel(path) does the same for
//    one path, CancelAll() for every path (a changed folder).
//  - Each finished result that is still wanted goes to the sink, on the worker's thread, with the
//    generation it was asked in; a receiver on another thread drops it when Generation() has moved on.
//
// All members may be called from any thread. The destructor cancels everything and waits for the
// workers; the sink is not called after it has returned.
#pragma once

#include "core/Gallery/IThumbnailMaker.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace mervane::core {

class ThumbnailQueue
{
public:
    // The result and the generation it was asked in (see Generation()).
    using ResultSink = std::function<void(ThumbnailResult result, std::uint64_t generation)>;

    ThumbnailQueue(std::shared_ptr<IThumbnailMaker> maker, int workers, ResultSink sink);
    ~ThumbnailQueue();
    ThumbnailQueue(const ThumbnailQueue&) = delete;
    ThumbnailQueue& operator=(const ThumbnailQueue&) = delete;

    void Request(const QString& path, std::uint32_t height);
    void Retain(const QSet<QString>& wanted);
    void Cancel(const QString& path);
    void CancelAll();

    int Waiting() const;
    int Running() const;
    int Workers() const { return m_workers; }
    // Counts the CancelAll() calls: a result handed over with an older generation was overtaken while it
    // travelled to its receiver.
    std::uint64_t Generation() const;
    // Blocks until nothing waits and nothing runs, or the timeout passes; true when idle.
    bool WaitForIdle(std::chrono::milliseconds timeout) const;

    // One worker fewer than the processors, at least one: the GUI thread keeps a core.
    static int defaultWorkerCount();

private:
    struct WaitingRequest
    {
        std::uint64_t Sequence = 0;
        std::uint32_t Height = 0;
    };
    struct Runner
    {
        QString Path;
        std::uint32_t Height = 0;
        std::uint64_t Generation = 0;
        std::shared_ptr<std::stop_source> Stop;
    };
    struct StackEntry
    {
        QString Path;
        std::uint64_t Sequence = 0;
    };

    void startWorkerIfNeeded();
    void work();
    // Takes the newest waiting request into `runner`; false when none waits. Lock held.
    bool takeNewest(std::uint64_t id, Runner& runner);
    void compactStack();

    std::shared_ptr<IThumbnailMaker> m_maker;
    const int m_workers;
    ResultSink m_sink;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_idle;
    QHash<QString, WaitingRequest> m_waiting;
    // Newest at the back; an entry whose sequence no longer matches m_waiting is stale.
    std::vector<StackEntry> m_stack;
    QHash<std::uint64_t, Runner> m_running;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_nextRunner = 1;
    std::uint64_t m_generation = 0;
    int m_activeWorkers = 0;
    bool m_closing = false;

    QThreadPool m_pool;
};

} // namespace mervane::core
