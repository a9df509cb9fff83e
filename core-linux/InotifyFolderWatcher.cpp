#include "core-linux/InotifyFolderWatcher.h"

#include "core/FileHandling/FileNameRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcWatch, "mervane.watch", QtCriticalMsg)

namespace mervane::platform {

// The inotify descriptor and the folder of each watch. Shared with the worker that walks a folder
// tree, which may still be adding watches when the watcher stops: the descriptor is closed only
// when the last holder lets go.
class InotifyFolderWatcher::WatchTable
{
public:
    WatchTable()
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    { }
    ~WatchTable()
    {
        if (fd >= 0)
            ::close(fd);
    }

    static constexpr std::uint32_t Mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE
        | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

    // Watches one folder; false when the system refuses (no such folder, no room for more watches).
    bool add(const QString& folder)
    {
        const QByteArray encoded = QFile::encodeName(folder);
        const int watch = inotify_add_watch(fd, encoded.constData(), Mask);
        if (watch < 0) {
            qCDebug(lcWatch) << "cannot watch" << folder << "errno" << errno;
            return false;
        }
        std::lock_guard lock(mutex);
        folders.insert(watch, folder);
        return true;
    }

    // Watches every folder below root (not root itself), without following links, until stopped.
    void addTree(const QString& root)
    {
        QDirIterator it(
            root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext() && !stopped.load()) {
            if (!add(it.next()) && errno == ENOSPC)
                return;
        }
    }

    QString folderOf(int watch) const
    {
        std::lock_guard lock(mutex);
        return folders.value(watch);
    }

    void forget(int watch)
    {
        std::lock_guard lock(mutex);
        folders.remove(watch);
    }

    // A folder moved or renamed inside the tree: the watches below it keep their descriptors.
    void renameFolder(const QString& from, const QString& to)
    {
        std::lock_guard lock(mutex);
        const QString prefix = from + u'/';
        for (auto it = folders.begin(); it != folders.end(); ++it) {
            if (it.value() == from)
                it.value() = to;
            else if (it.value().startsWith(prefix))
                it.value() = to + it.value().mid(from.size());
        }
    }

    const int fd;
    std::atomic<bool> stopped { false };

private:
    mutable std::mutex mutex;
    QHash<int, QString> folders;
};

namespace {

QString joined(const QString& folder, const QString& name)
{
    return folder == u"/" ? u'/' + name : folder + u'/' + name;
}

} // namespace

InotifyFolderWatcher::InotifyFolderWatcher(QObject* parent)
    : IFolderWatcher(parent)
{
    m_moveTimer.setSingleShot(true);
    m_moveTimer.setInterval(MovePairingMilliseconds);
    connect(&m_moveTimer, &QTimer::timeout, this, &InotifyFolderWatcher::flushPendingMoves);
}

InotifyFolderWatcher::~InotifyFolderWatcher()
{
    stop();
}

bool InotifyFolderWatcher::start(const QString& folder, bool includeSubfolders)
{
    stop();
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(root).isDir())
        return false;
    auto table = std::make_shared<WatchTable>();
    if (table->fd < 0 || !table->add(root))
        return false;
    m_table = table;
    m_folder = root;
    m_recursive = includeSubfolders;
    m_notifier = std::make_unique<QSocketNotifier>(table->fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InotifyFolderWatcher::readEvents);
    // A large tree is walked on a worker; events of folders not yet watched are simply not seen.
    if (includeSubfolders)
        m_walk = QtConcurrent::run([table, root] { table->addTree(root); });
    return true;
}

void InotifyFolderWatcher::stop()
{
    m_moveTimer.stop();
    m_pendingMoves.clear();
    m_notifier.reset();
    if (m_table)
        m_table->stopped = true;
    // The walk holds its own reference to the table; it ends at its next folder.
    m_table.reset();
    m_walk = {};
    m_folder.clear();
}

void InotifyFolderWatcher::readEvents()
{
    if (!m_table)
        return;
    // Keep the table alive while handlers run: a handler may stop or restart the watch.
    const std::shared_ptr<WatchTable> table = m_table;
    // One batch per turn: what is left in the queue wakes the notifier again on the next turn, after
    // the events that wait meanwhile (a key, a frame) have had theirs.
    alignas(inotify_event) char buffer[EventBytesPerTurn];
    const ssize_t length = ::read(table->fd, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
        const bool representable = !core::FileNameRules::mayBeMisread(name)
            || core::FileNameRules::isRepresentable(static_cast<const char*>(event->name));
        handleEvent(event->wd, event->mask, event->cookie, name, representable);
        if (m_table != table)
            return; // stopped or restarted by a handler
    }
    // Moves whose other half did not come in this batch wait a moment for it.
    if (!m_pendingMoves.isEmpty() && !m_moveTimer.isActive())
        m_moveTimer.start();
}

void InotifyFolderWatcher::handleEvent(
    int watch, std::uint32_t mask, std::uint32_t cookie, const QString& name, bool representable)
{
    if (mask & IN_Q_OVERFLOW) {
        Q_EMIT Invalidated();
        return;
    }
    if (mask & IN_IGNORED) {
        m_table->forget(watch);
        return;
    }
    const QString folder = m_table->folderOf(watch);
    if (folder.isEmpty())
        return;
    if (mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
        if (folder == m_folder)
            Q_EMIT Invalidated();
        return;
    }
    const QString path = joined(folder, name);
    const bool isFolder = mask & IN_ISDIR;

    // A name that is not UTF-8 reads as another file's name (or none's): the file stays out of the
    // list, so its own events are dropped, and a rename from or to it is a creation or a deletion.
    if (!representable) {
        if (mask & IN_MOVED_FROM) {
            if (const auto earlier = m_pendingMoves.constFind(cookie); earlier != m_pendingMoves.constEnd())
                reportGone(earlier.value());
            m_pendingMoves.insert(cookie, { QString(), isFolder });
        } else if (mask & IN_MOVED_TO) {
            if (const auto from = m_pendingMoves.constFind(cookie); from != m_pendingMoves.constEnd()) {
                const PendingMove move = from.value();
                m_pendingMoves.erase(from);
                reportGone(move);
            }
        }
        return;
    }

    if (mask & IN_MOVED_FROM) {
        // A cookie seen twice (never from the kernel): the earlier move left the tree.
        if (const auto earlier = m_pendingMoves.constFind(cookie); earlier != m_pendingMoves.constEnd()) {
            const PendingMove gone = earlier.value();
            m_pendingMoves.erase(earlier);
            reportGone(gone);
        }
        m_pendingMoves.insert(cookie, { path, isFolder });
        return;
    }
    if (mask & IN_MOVED_TO) {
        if (const auto from = m_pendingMoves.constFind(cookie); from != m_pendingMoves.constEnd()) {
            const PendingMove move = from.value();
            m_pendingMoves.erase(from);
            if (move.path.isEmpty()) {
                // From a name that was never listed: an arrival.
                if (!isFolder)
                    Q_EMIT Created(path);
                else if (m_recursive)
                    adoptNewFolder(path);
            } else if (isFolder) {
                m_table->renameFolder(move.path, path);
                // The files below the folder changed their paths without an event each.
                Q_EMIT Invalidated();
            } else {
                Q_EMIT Renamed(move.path, path);
            }
            return;
        }
        // Arrived from outside the watched tree.
        if (isFolder) {
            if (m_recursive)
                adoptNewFolder(path);
        } else {
            Q_EMIT Created(path);
        }
        return;
    }
    if (mask & IN_CREATE) {
        if (!isFolder)
            Q_EMIT Created(path);
        else if (m_recursive)
            adoptNewFolder(path);
        return;
    }
    if ((mask & IN_DELETE) && !isFolder) {
        Q_EMIT Deleted(path);
        return;
    }
    if ((mask & IN_CLOSE_WRITE) && !isFolder)
        Q_EMIT Changed(path);
}

void InotifyFolderWatcher::reportGone(const PendingMove& move)
{
    if (move.path.isEmpty())
        return;
    if (move.isFolder) {
        if (m_recursive)
            Q_EMIT Invalidated();
    } else {
        Q_EMIT Deleted(move.path);
    }
}

void InotifyFolderWatcher::flushPendingMoves()
{
    // Moved out of the watched tree: gone as far as the folder is concerned.
    const QHash<std::uint32_t, PendingMove> moves = std::exchange(m_pendingMoves, {});
    bool folderLeft = false;
    for (const PendingMove& move : moves) {
        if (move.path.isEmpty())
            continue;
        if (move.isFolder)
            folderLeft = true;
        else
            Q_EMIT Deleted(move.path);
    }
    if (folderLeft && m_recursive)
        Q_EMIT Invalidated();
}

void InotifyFolderWatcher::adoptNewFolder(const QString& path)
{
    const std::shared_ptr<WatchTable> table = m_table;
    if (QFileInfo(path).isSymLink() || !table->add(path))
        return;
    table->addTree(path);
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        Q_EMIT Created(files.next());
        if (m_table != table)
            return;
    }
}

} // namespace mervane::platform
