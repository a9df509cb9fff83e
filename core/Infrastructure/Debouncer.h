// Runs an action once a burst of requests has settled (search text 50 ms, effect sliders 60 ms).
//
// How to use it: keep one Debouncer per input, on the GUI thread, and call schedule() with the work
// for the latest value on every change:
//     m_searchDebounce.schedule([this, text] { runSearch(text); });
// Each call restarts the wait; when `interval` passes without another call, the last scheduled
// action runs once (the latest value wins, earlier ones are dropped). cancel() drops the pending
// action, flush() runs it at once. fired() is emitted after each run.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace mervane::core {

class Debouncer : public QObject
{
    Q_OBJECT

public:
    explicit Debouncer(std::chrono::milliseconds interval, QObject* parent = nullptr);

    void schedule(std::function<void()> action);
    void cancel();
    void flush();
    bool isPending() const;

    std::chrono::milliseconds interval() const;
    void setInterval(std::chrono::milliseconds interval);

Q_SIGNALS:
    void fired();

private:
    void run();

    QTimer m_timer;
    std::function<void()> m_action;
};

} // namespace mervane::core
