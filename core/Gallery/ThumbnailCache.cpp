/*
 * Keeps images in a list ordered by use, with a hash from path to list position, so lookup,
 * reordering and eviction need no search through the list. The list, the hash and the byte total
 * describe the same entries and must change together. Insert and Rename go through Remove, which
 * keeps the total right.
 */
#include "core/Gallery/ThumbnailCache.h"

namespace mervane::core {

ThumbnailCache::ThumbnailCache(qint64 budgetBytes)
    : m_budget(budgetBytes)
{ }

QImage ThumbnailCache::Peek(const QString& path) const
{
    const auto it = m_index.constFind(path);
    return it == m_index.cend() ? QImage() : (*it)->Image;
}

QImage ThumbnailCache::Use(const QString& path)
{
    const auto it = m_index.constFind(path);
    if (it == m_index.cend())
        return {};
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    m_entries.splice(m_entries.begin(), m_entries, *it);
    return m_entries.front().Image;
}

void ThumbnailCache::Insert(const QString& path, const QImage& image)
{
    Remove(path);
    if (image.isNull())
        return;
    m_entries.push_front({ path, image });
    m_index.insert(path, m_entries.begin());
    m_bytes += costOf(image);
    trim(path);
}

void ThumbnailCache::Remove(const QString& path)
{
    const auto it = m_index.constFind(path);
    if (it == m_index.cend())
        return;
    m_bytes -= costOf((*it)->Image);
    m_entries.erase(*it);
    m_index.erase(it);
}

void ThumbnailCache::Rename(const QString& oldPath, const QString& newPath)
{
    if (oldPath == newPath)
        return;
    const auto it = m_index.constFind(oldPath);
    if (it == m_index.cend())
        return;
    // The image is held here because Remove destroys its entry. Inserting it again makes it the
    // most recently used and replaces anything kept under the new path.
    const QImage image = (*it)->Image;
    Remove(oldPath);
    Insert(newPath, image);
}

void ThumbnailCache::Clear()
{
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

void ThumbnailCache::trim(const QString& keep)
{
    // The entry just inserted stays even when it alone exceeds the budget.
    while (m_bytes > m_budget && !m_entries.empty() && m_entries.back().Path != keep) {
        m_bytes -= costOf(m_entries.back().Image);
        m_index.remove(m_entries.back().Path);
        m_entries.pop_back();
    }
}

} // namespace mervane::core
