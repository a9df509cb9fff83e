/*
 * Runs thumbnail requests on a pool, newest first. Request records the wanted height in m_waiting
 * and pushes a numbered entry on m_stack; workers pop from the back, move the request to
 * m_running, call the maker and pass the result to the sink. Cancelling only forgets waiting
 * requests and signals running ones, so a worker checks again before it delivers. One mutex guards
 * this state, and neither the maker nor the sink is called while the queue holds it.
 */
#include "core/Gallery/ThumbnailQueue.h"

#include <QThread>

#include <algorithm>

namespace mervane::core {

ThumbnailQueue::ThumbnailQueue(std::shared_ptr<IThumbnailMaker> maker, int workers, ResultSink sink)
    : m_maker(std::move(maker))
    , m_workers(std::max(1, workers))
    , m_sink(std::move(sink))
{
    m_pool.setMaxThreadCount(m_workers);
    m_pool.setObjectName(QStringLiteral("GalleryThumbnails"));
}

ThumbnailQueue::~ThumbnailQueue()
{
    {
        std::scoped_lock lock(m_mutex);
        m_closing = true;
    }
    // m_closing is already set, so no request can slip in after this. The wait that follows must
    // not hold the lock, since workers need it to finish.
    CancelAll();
    m_pool.waitForDone();
}

int ThumbnailQueue::defaultWorkerCount()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}

void ThumbnailQueue::Request(const QString& path, std::uint32_t height)
{
    if (path.isEmpty() || height == 0)
        return;
    {
        std::scoped_lock lock(m_mutex);
        if (m_closing)
            return;
        // A run that was told to stop, or belongs to an older generation, will not be delivered,
        // so it does not count as serving this request.
        for (const Runner& runner : std::as_const(m_running)) {
            if (runner.Path == path && runner.Height >= height && runner.Generation == m_generation
                && !runner.Stop->stop_requested())
                return;
        }
        WaitingRequest& waiting = m_waiting[path];
        waiting.Height = std::max(waiting.Height, height);
        // The new number makes the path's earlier stack entries stale, which saves searching for
        // them. A path waiting at 200 and asked again at 120 moves to the front and stays at 200.
        waiting.Sequence = m_nextSequence++;
        m_stack.push_back({ path, waiting.Sequence });
        // Repeated requests pile up stale entries; with one path waiting, the 67th entry triggers
        // the clean-up.
        if (m_stack.size() > 64 + 2 * static_cast<std::size_t>(m_waiting.size()))
            compactStack();
    }
    startWorkerIfNeeded();
}

void ThumbnailQueue::Retain(const QSet<QString>& wanted)
{
    std::scoped_lock lock(m_mutex);
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (wanted.contains(it.key()))
            ++it;
        else
            it = m_waiting.erase(it);
    }
    for (const Runner& runner : std::as_const(m_running)) {
        if (!wanted.contains(runner.Path))
            runner.Stop->request_stop();
    }
    compactStack();
}

void ThumbnailQueue::Cancel(const QString& path)
{
    std::scoped_lock lock(m_mutex);
    m_waiting.remove(path);
    for (const Runner& runner : std::as_const(m_running)) {
        if (runner.Path == path)
            runner.Stop->request_stop();
    }
}

void ThumbnailQueue::CancelAll()
{
    {
        std::scoped_lock lock(m_mutex);
        ++m_generation;
        m_waiting.clear();
        m_stack.clear();
        for (const Runner& runner : std::as_const(m_running))
            runner.Stop->request_stop();
    }
    m_idle.notify_all();
}

std::uint64_t ThumbnailQueue::Generation() const
{
    std::scoped_lock lock(m_mutex);
    return m_generation;
}

int ThumbnailQueue::Waiting() const
{
    std::scoped_lock lock(m_mutex);
    return static_cast<int>(m_waiting.size());
}

int ThumbnailQueue::Running() const
{
    std::scoped_lock lock(m_mutex);
    return static_cast<int>(m_running.size());
}

bool ThumbnailQueue::WaitForIdle(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, timeout, [this] { return m_waiting.isEmpty() && m_activeWorkers == 0; });
}

void ThumbnailQueue::startWorkerIfNeeded()
{
    {
        std::scoped_lock lock(m_mutex);
        if (m_closing || m_activeWorkers >= m_workers || m_waiting.isEmpty())
            return;
        // The worker is counted under the lock before it starts, so concurrent requests cannot
        // start more than m_workers.
        ++m_activeWorkers;
    }
    m_pool.start([this] { work(); });
}

bool ThumbnailQueue::takeNewest(std::uint64_t id, Runner& runner)
{
    while (!m_stack.empty()) {
        StackEntry entry = std::move(m_stack.back());
        m_stack.pop_back();
        const auto it = m_waiting.constFind(entry.Path);
        if (it == m_waiting.cend() || it->Sequence != entry.Sequence)
            continue; // joined by a newer request or dropped
        runner.Path = entry.Path;
        runner.Height = it->Height;
        runner.Generation = m_generation;
        runner.Stop = std::make_shared<std::stop_source>();
        m_waiting.erase(it);
        // Keyed by a run number, not by path: a stopped run and its replacement may work on the
        // same path at once.
        m_running.insert(id, runner);
        return true;
    }
    return false;
}

void ThumbnailQueue::compactStack()
{
    std::erase_if(m_stack, [this](const StackEntry& entry) {
        const auto it = m_waiting.constFind(entry.Path);
        return it == m_waiting.cend() || it->Sequence != entry.Sequence;
    });
}

void ThumbnailQueue::work()
{
    for (;;) {
        Runner runner;
        std::uint64_t id = 0;
        {
            std::scoped_lock lock(m_mutex);
            id = m_nextRunner++;
            if (m_closing || !takeNewest(id, runner)) {
                // Finding no work and leaving the count happen under one lock. A concurrent
                // Request is therefore either seen by this worker or sees the lower count and can
                // start another.
                --m_activeWorkers;
                if (m_waiting.isEmpty() && m_activeWorkers == 0)
                    m_idle.notify_all();
                return;
            }
        }
        ThumbnailResult result = m_maker->Make(runner.Path, runner.Height, runner.Stop->get_token());
        bool deliver = false;
        {
            std::scoped_lock lock(m_mutex);
            m_running.remove(id);
            deliver = !m_closing && runner.Generation == m_generation && !runner.Stop->stop_requested();
        }
        if (deliver && m_sink) {
            result.Path = runner.Path;
            result.Height = runner.Height;
            // Called unlocked, so the sink may call Request itself. The worker still counts as
            // active here, so WaitForIdle also waits for the sink to return.
            m_sink(std::move(result), runner.Generation);
        }
    }
}

} // namespace mervane::core
