/*
 * Creates FIFOs and character devices, tells what kind of file is at a path, and frees a call
 * stuck on a FIFO. On systems other than Unix the creating functions report failure and kindOf
 * answers Other. FifoRelease runs a thread that sleeps until its owner is destroyed or the
 * deadline passes, sharing m_done under the mutex.
 */
#include "tests/support/SpecialFiles.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace mervane::test {

bool makeFifo(const QString& path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool canMakeDeviceNodes()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

bool makeDeviceNodeLike(const QString& path, const char* model)
{
#ifdef Q_OS_UNIX
    struct stat device
    { };
    // stat follows links, so a link to a character device serves as a model; anything else is
    // refused.
    if (::stat(model, &device) != 0 || !S_ISCHR(device.st_mode))
        return false;
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, device.st_rdev) == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(model);
    return false;
#endif
}

FileKind kindOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status
    { };
    // Any failure of lstat counts as Missing, a folder that may not be searched included.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(status.st_mode))
        return FileKind::Directory;
    if (S_ISFIFO(status.st_mode))
        return FileKind::Fifo;
    if (S_ISCHR(status.st_mode))
        return FileKind::CharDevice;
    if (S_ISLNK(status.st_mode))
        return FileKind::Symlink;
    return FileKind::Other;
#else
    Q_UNUSED(path);
    return FileKind::Other;
#endif
}

// The thread starts in the initializer list and uses the other members at once, which is sound
// only because m_thread is declared last.
FifoRelease::FifoRelease(QString path, std::chrono::seconds deadline)
    : m_path(std::move(path))
    , m_thread([this, deadline] { run(deadline); })
{ }

FifoRelease::~FifoRelease()
{
    {
        // Setting the flag under the lock keeps the wake-up from falling between the thread's
        // check and its sleep.
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void FifoRelease::run(std::chrono::seconds deadline)
{
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_for(lock, deadline, [this] { return m_done; }))
        return;
#ifdef Q_OS_UNIX
    // Still blocked: open both ends without blocking, again and again until the test goes on. A
    // reader lets a blocked writer's open return; a writer that closes gives a blocked reader EOF.
    const QByteArray path = QFile::encodeName(m_path);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; })) {
        m_released = true;
        const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        // Without a reader a non-blocking open for writing fails, so the read end is opened first.
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        if (reader >= 0)
            ::close(reader);
    }
#endif
}

} // namespace mervane::test
