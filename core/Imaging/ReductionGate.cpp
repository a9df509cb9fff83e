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
};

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
    std::unique_lock lock(g.mutex);
    // A picture as large as the whole gate waits until the gate is empty.
    g.left.wait(lock, [&] { return g.inUse == 0 || g.inUse + m_bytes <= capacity(); });
    g.inUse += m_bytes;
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

} // namespace mervane::core
