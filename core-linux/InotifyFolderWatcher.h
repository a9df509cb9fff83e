// The folder watcher on Linux: inotify, with one watch per folder when subfolders are included.
// Renames are paired by the kernel's move cookie; a move out of the watched tree is a deletion and a
// move into it a creation. A file closed after writing is a change of its contents (reported when the
// writer closes it, never half-way through its writing). Events are read one bounded batch per turn
// of the event loop, so that a folder in heavy churn never keeps the thread from its other work
// (keys, drawing).
#pragma once

#include "core/Platform/IFolderWatcher.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class QSocketNotifier;

namespace mervane::platform {

class InotifyFolderWatcher : public core::IFolderWatcher
{
    Q_OBJECT
public:
    explicit InotifyFolderWatcher(QObject* parent = nullptr);
    ~InotifyFolderWatcher() override;

    bool start(const QString& folder, bool includeSubfolders) override;
    void stop() override;
    QString folder() const override { return m_folder; }

    // How long a move away waits for its arrival before it counts as a deletion.
    static constexpr int MovePairingMilliseconds = 100;
    // The most bytes of events read in one turn of the event loop (a few hundred events); the rest
    // waits in the kernel's queue for the next turn.
    static constexpr int EventBytesPerTurn = 16 * 1024;

    class WatchTable;

private:
    void readEvents();
    // representable: the name reads as text and back unchanged.
    void handleEvent(int watch, std::uint32_t mask, std::uint32_t cookie, const QString& name, bool representable);
    void flushPendingMoves();
    // A subfolder that appeared in the tree: watch it and everything below it, and report the files
    // already inside (they may have been written before the watch existed).
    void adoptNewFolder(const QString& path);

    struct PendingMove
    {
        // Empty for a name that cannot be held as text.
        QString path;
        bool isFolder;
    };
    // A move away whose arrival was not seen in the tree (or went to a name that cannot be held).
    void reportGone(const PendingMove& move);

    std::shared_ptr<WatchTable> m_table;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QFuture<void> m_walk;
    QString m_folder;
    bool m_recursive = false;
    // Moves away waiting for their arrival, by the kernel's cookie.
    QHash<std::uint32_t, PendingMove> m_pendingMoves;
    QTimer m_moveTimer;
};

} // namespace mervane::platform
