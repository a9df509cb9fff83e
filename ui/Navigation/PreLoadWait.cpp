#include "ui/Navigation/PreLoadWait.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>

#include <qcoro/qcorofuture.h>

#include <atomic>
#include <memory>

namespace mervane::ui {

QCoro::Task<bool> waitUntilLoaded(core::PreLoadValuePtr entry, std::chrono::milliseconds timeout, std::stop_token stop)
{
    if (!entry || !entry->IsLoading())
        co_return true;
    if (stop.stop_requested())
        co_return false;

    // The first of three events settles the wait: the load ends, the time runs out, stop is asked.
    auto promise = std::make_shared<QPromise<bool>>();
    auto settled = std::make_shared<std::atomic<bool>>(false);
    const auto settle = [promise, settled](bool loaded) {
        if (settled->exchange(true))
            return;
        promise->addResult(loaded);
        promise->finish();
    };
    promise->start();
    QFuture<bool> outcome = promise->future();

    QFutureWatcher<void> loading;
    QObject::connect(&loading, &QFutureWatcherBase::finished, [settle] { settle(true); });
    loading.setFuture(entry->WaitForLoadingCompleteAsync());
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [settle] { settle(false); });
    timer.start(timeout);
    // May run on the thread that asks to stop; the promise is safe to settle from there.
    const std::stop_callback onStop(stop, [settle] { settle(false); });

    const bool loaded = co_await outcome;
    co_return loaded && !entry->IsLoading();
}

} // namespace mervane::ui
