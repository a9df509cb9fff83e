#include "core/FileSearch/FileSearchIndexCache.h"

namespace mervane::core {

std::shared_ptr<const FileSearchIndex> FileSearchIndexCache::indexFor(
    const QList<QFileInfo>& files, std::stop_token stop)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_index && m_index->isFor(files))
            return m_index;
    }
    // Folded outside the lock: a reader of the kept index never waits for a fold.
    auto folded = std::make_shared<const FileSearchIndex>(files, stop);
    if (folded->isComplete()) {
        std::lock_guard lock(m_mutex);
        m_index = folded;
    }
    return folded;
}

bool FileSearchIndexCache::holds(const QList<QFileInfo>& files) const
{
    std::lock_guard lock(m_mutex);
    return m_index && m_index->isFor(files);
}

} // namespace mervane::core
