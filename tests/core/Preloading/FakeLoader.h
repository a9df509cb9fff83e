// A loader for preloader tests: records which files it was asked for, can hold chosen files until
// the test opens their gate, and can fail chosen files.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Preloading/PreLoader.h"

#include <QFileInfo>
#include <QSet>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <vector>

namespace mervane::test {

inline QList<QFileInfo> fakeFileList(int count, const QString& prefix = QStringLiteral("img"))
{
    QList<QFileInfo> list;
    for (int i = 0; i < count; ++i)
        list.append(QFileInfo(QStringLiteral("/fake/%1%2.jpg").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))));
    return list;
}

inline core::ImageModelPtr fakeModel(const QFileInfo& file)
{
    auto model = std::make_shared<core::ImageModel>();
    model->FileInfo = file;
    model->Image = QImage(2, 1, QImage::Format_RGB32);
    model->Image.fill(Qt::red);
    model->PixelWidth = 2;
    model->PixelHeight = 1;
    model->Type = core::ImageType::Bitmap;
    return model;
}

class FakeLoader
{
public:
    // Files whose load waits until openGate() (or a stop request when honourStop is set).
    void holdFiles(const QSet<QString>& names)
    {
        std::lock_guard lock(m_mutex);
        m_held = names;
    }
    void failFiles(const QSet<QString>& names)
    {
        std::lock_guard lock(m_mutex);
        m_failing = names;
    }
    // Held files wait for the gate even when a stop is requested (a decoder that does not check).
    void ignoreStopRequests()
    {
        std::lock_guard lock(m_mutex);
        m_ignoreStop = true;
    }
    void openGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_gateOpen = true;
        }
        m_changed.notify_all();
    }

    // Waits (as a hang guard, not a timing check) until at least count loads have started.
    bool waitForStarted(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_started.size() >= count; });
    }

    std::vector<QString> started() const
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    std::vector<QString> finished() const
    {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }

    core::PreLoader::Loader loader()
    {
        return [this](const QFileInfo& file, std::stop_token token) { return load(file, token); };
    }

private:
    core::ImageModelPtr load(const QFileInfo& file, std::stop_token token)
    {
        const QString name = file.fileName();
        std::unique_lock lock(m_mutex);
        m_started.push_back(name);
        m_changed.notify_all();
        if (m_held.contains(name)) {
            if (m_ignoreStop)
                m_changed.wait(lock, [&] { return m_gateOpen; });
            else
                m_changed.wait(lock, token, [&] { return m_gateOpen; });
        }
        m_finished.push_back(name);
        m_changed.notify_all();
        if (m_failing.contains(name))
            throw std::runtime_error("cannot decode");
        return fakeModel(file);
    }

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    QSet<QString> m_held;
    QSet<QString> m_failing;
    bool m_gateOpen = false;
    bool m_ignoreStop = false;
    std::vector<QString> m_started;
    std::vector<QString> m_finished;
};

} // namespace mervane::test
