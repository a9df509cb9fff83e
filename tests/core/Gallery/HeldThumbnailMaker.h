// A thumbnail maker for tests: records every call, makes a 1-pixel-wide picture of the asked height,
// and can hold calls back (all, or per path) until they are released or asked to stop.
#pragma once

#include "core/Gallery/IThumbnailMaker.h"

#include <QSet>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace mervane::test {

// Make runs on the threads of its caller while the test holds, releases and waits from its own;
// one mutex guards all the state and one condition variable wakes both sides. A path passed to
// Make is entered in the started list first, then in either the made or the stopped list.
class HeldThumbnailMaker : public core::IThumbnailMaker
{
public:
    core::ThumbnailResult Make(const QString& path, std::uint32_t height, std::stop_token stop) override
    {
        std::unique_lock lock(m_mutex);
        // Entered and announced before the wait, so a test can tell that a call is being held in
        // here.
        m_started.append(path);
        m_changed.notify_all();
        // Goes on when no hold covers this path or when a stop is requested. Waiting with a stop
        // token needs condition_variable_any.
        m_changed.wait(lock, stop, [&] { return !m_holdAll && !m_held.contains(path); });
        core::ThumbnailResult result;
        result.Path = path;
        result.Height = height;
        result.Size = 1;
        // Tested even if the hold was lifted, so a requested stop wins and the result goes back
        // without an image.
        if (stop.stop_requested()) {
            m_stopped.append(path);
            m_changed.notify_all();
            return result;
        }
        result.Image = QImage(1, static_cast<int>(height), QImage::Format_RGB32);
        result.Image.fill(Qt::blue);
        m_made.append(path);
        m_changed.notify_all();
        return result;
    }

    void holdAll(bool held)
    {
        std::scoped_lock lock(m_mutex);
        m_holdAll = held;
        m_changed.notify_all();
    }
    void hold(const QString& path)
    {
        // No notification is needed, as a new hold cannot let a waiting call go on. A call already
        // past its wait is not held any more.
        std::scoped_lock lock(m_mutex);
        m_held.insert(path);
    }
    void release(const QString& path)
    {
        std::scoped_lock lock(m_mutex);
        m_held.remove(path);
        m_changed.notify_all();
    }
    // Waits until `count` calls have started; false after a few seconds.
    bool waitForStarted(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_started.size() >= count; });
    }
    bool waitForStopped(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_stopped.size() >= count; });
    }
    QStringList started() const
    {
        // Returns a copy made under the lock, because other calls may be appending meanwhile.
        std::scoped_lock lock(m_mutex);
        return m_started;
    }
    QStringList made() const
    {
        std::scoped_lock lock(m_mutex);
        return m_made;
    }
    QStringList stopped() const
    {
        std::scoped_lock lock(m_mutex);
        return m_stopped;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_holdAll = false;
    QSet<QString> m_held;
    QStringList m_started;
    QStringList m_made;
    QStringList m_stopped;
};

} // namespace mervane::test
