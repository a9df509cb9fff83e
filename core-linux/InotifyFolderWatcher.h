// The folder watcher on Linux: inotify, with one watch per folder when subfolders are included.
// Renames are paired by the kernel's move cookie; a move out of the watched tree is a deletion and a
// move into it a creation.
#pragma once

#include "core/Platform/IFolderWatcher.h"

#include <QFuture>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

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

    class WatchTable;

private:
    void readEvents();
    void handleEvent(int watch, std::uint32_t mask, std::uint32_t cookie, const QString& name);
    void flushPendingMoves();
    // A subfolder that appeared in the tree: watch it and everything below it, and report the files
    // already inside (they may have been written before the watch existed).
    void adoptNewFolder(const QString& path);

    struct PendingMove
    {
        std::uint32_t cookie;
        QString path;
        bool isFolder;
    };

    std::shared_ptr<WatchTable> m_table;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QFuture<void> m_walk;
    QString m_folder;
    bool m_recursive = false;
    std::vector<PendingMove> m_pendingMoves;
    QTimer m_moveTimer;
};

} // namespace mervane::platform
