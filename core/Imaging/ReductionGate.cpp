#include "core/Imaging/ReductionGate.h"

#include "core/Preloading/PreLoaderConfig.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace mervane::core {
namespace {

struct Gate
{
    std::mutex mutex;
    std::condition_variable left;
    qint64 inUse = 0;
    int waiting = 0;
    int urgentWaiting = 0;
};

// Urgent scopes open on this thread.
thread_local int urgentScopes = 0;

Gate& gate()
{
    static Gate instance;
    return instance;
}

} // namespace

ReductionGate::Pass::Pass(qint64 bytes)
    : m_bytes(std::clamp<qint64>(bytes, 0, capacity()))
{
    Gate& g = gate();
    const bool urgent = urgentScopes > 0;
    std::unique_lock lock(g.mutex);
    ++g.waiting;
    if (urgent)
        ++g.urgentWaiting;
    // A picture as large as the whole gate waits until the gate is empty.
    g.left.wait(
        lock, [&] { return (urgent || g.urgentWaiting == 0) && (g.inUse == 0 || g.inUse + m_bytes <= capacity()); });
    --g.waiting;
    g.inUse += m_bytes;
    // The last urgent one in: the others may take what room is left.
    if (urgent && --g.urgentWaiting == 0)
        g.left.notify_all();
}

ReductionGate::Pass::~Pass()
{
    Gate& g = gate();
    {
        std::lock_guard lock(g.mutex);
        g.inUse -= m_bytes;
    }
    g.left.notify_all();
}

ReductionGate::Urgent::Urgent()
{
    ++urgentScopes;
}

ReductionGate::Urgent::~Urgent()
{
    --urgentScopes;
}

qint64 ReductionGate::capacity()
{
    return std::max<qint64>(PreLoaderConfig::FullResolutionBudget(), 1);
}

qint64 ReductionGate::inUse()
{
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    return g.inUse;
}

int ReductionGate::waiting()
{
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    return g.waiting;
}

} // namespace mervane::core
