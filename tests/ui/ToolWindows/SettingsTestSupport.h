// What the settings-window tests share: waiting for queued saves.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace mervane::test {

// Runs the event loop for a moment, so that saves started without waiting have finished.
inline void settleSaves()
{
    for (int i = 0; i < 20; ++i) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace mervane::test
