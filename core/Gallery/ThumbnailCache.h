// The thumbnails the gallery keeps, by full path, within a byte budget: when a new one would pass the
// budget, those used longest ago go first. One owner thread (the GUI thread); not locked.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>

namespace mervane::core {

class ThumbnailCache
{
public:
    explicit ThumbnailCache(qint64 budgetBytes);

    // The kept thumbnail (null when none) without touching its age.
    QImage Peek(const QString& path) const;
    // The kept thumbnail, now counted as the most recently used.
    QImage Use(const QString& path);
    // Keeps (or replaces) the path's thumbnail, then drops the oldest others until the budget holds.
    // A null image removes the path.
    void Insert(const QString& path, const QImage& image);
    void Remove(const QString& path);
    // The thumbnail follows its file to a new name.
    void Rename(const QString& oldPath, const QString& newPath);
    void Clear();

    qint64 Bytes() const { return m_bytes; }
    int Count() const { return static_cast<int>(m_index.size()); }
    qint64 Budget() const { return m_budget; }

    static qint64 costOf(const QImage& image) { return image.sizeInBytes(); }

private:
    struct Entry
    {
        QString Path;
        QImage Image;
    };
    using List = std::list<Entry>;

    void trim(const QString& keep);

    qint64 m_budget;
    qint64 m_bytes = 0;
    // Most recently used at the front.
    List m_entries;
    QHash<QString, List::iterator> m_index;
};

} // namespace mervane::core
