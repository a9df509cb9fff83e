// What the settings-window tests share: waiting for queued saves.
#pragma once

#include "tests/support/TestTimeouts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

namespace mervane::test {

// Runs the event loop until the saves started without waiting have finished: a save writes on the
// thread pool and ends on this thread, and the next one starts only then, so the pool stays idle for
// a few turns of the loop only once every save is done. A busy disk makes a save take its time.
inline void settleSaves()
{
    const auto turn = [] {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    };
    int idleTurns = 0;
    for (int i = 0; i < 20 || idleTurns < 5; ++i) {
        turn();
        idleTurns = QThreadPool::globalInstance()->activeThreadCount() == 0 ? idleTurns + 1 : 0;
        if (i > scaled(10000) / 5)
            break;
    }
}

} // namespace mervane::test
