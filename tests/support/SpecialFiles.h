// Special files for tests of code that must never block on, read without end from, or replace
// anything but a regular file.
//
//  - makeFifo: a named pipe (where the system has them).
//  - makeDeviceNodeLike: a character device inside a test folder with the numbers of a harmless
//    system device ("/dev/null", "/dev/zero"), so that a fault that replaces or writes to it
//    destroys nothing of the system. Needs root; tests skip without it.
//  - FifoRelease: if the code under test is still blocked on the FIFO after a generous deadline,
//    opens the FIFO's other end so that the blocked call returns and the test can fail instead of
//    hanging. released() tells whether it had to.
//  - kindOf: what is at a path, without following a link.
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mervane::test {

bool makeFifo(const QString& path);
bool canMakeDeviceNodes();
bool makeDeviceNodeLike(const QString& path, const char* model);

enum class FileKind { Missing, Regular, Directory, Fifo, CharDevice, Symlink, Other };
FileKind kindOf(const QString& path);

class FifoRelease
{
public:
    explicit FifoRelease(QString path, std::chrono::seconds deadline = std::chrono::seconds(20));
    ~FifoRelease();
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

    bool released() const { return m_released; }

private:
    void run(std::chrono::seconds deadline);

    QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_released { false };
    std::thread m_thread;
};

} // namespace mervane::test
