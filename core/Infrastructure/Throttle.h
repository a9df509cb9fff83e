// Runs an action at most once per interval, always with the latest value (print preview 100 ms).
//
// How to use it: keep one Throttle per input, on the GUI thread, and call submit() with the work for
// the latest value on every change:
//     m_previewThrottle.submit([this, options] { renderPreview(options); });
// Leading and trailing edge: a submit while the throttle is idle runs at once (inside submit) and
// opens an interval; submits during the interval only replace the pending action (the latest value
// wins); at the end of the interval the pending action, if any, runs and opens the next interval.
// So the first change shows at once, the last change always runs, and nothing runs more than once
// per interval. cancel() drops the pending action; fired() is emitted after each run.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace mervane::core {

class Throttle : public QObject
{
    Q_OBJECT

public:
    explicit Throttle(std::chrono::milliseconds interval, QObject* parent = nullptr);

    void submit(std::function<void()> action);
    void cancel();
    // True while an action waits for the end of the interval.
    bool isPending() const;

    std::chrono::milliseconds interval() const;
    void setInterval(std::chrono::milliseconds interval);

Q_SIGNALS:
    void fired();

private:
    void runNow(std::function<void()> action);
    void intervalEnded();

    QTimer m_timer;
    std::function<void()> m_pending;
};

} // namespace mervane::core
