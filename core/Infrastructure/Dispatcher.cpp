#include "core/Infrastructure/Dispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QObject>
#include <QThread>
#include <QTimerEvent>

#include <deque>

// Warnings too stay silent unless the category is switched on.
Q_LOGGING_CATEGORY(lcDispatcher, "mervane.dispatcher", QtCriticalMsg)

namespace mervane::core {
namespace {

// Event priorities of QCoreApplication::postEvent: larger is delivered earlier; Default equals
// Qt::NormalEventPriority so that it keeps its place among queued signal connections.
int eventPriority(DispatcherPriority priority)
{
    switch (priority) {
    case DispatcherPriority::Send:
        return 100;
    case DispatcherPriority::Render:
        return 50;
    case DispatcherPriority::Default:
        return Qt::NormalEventPriority;
    case DispatcherPriority::Background:
        return -50;
    case DispatcherPriority::Idle:
        return -100;
    }
    return Qt::NormalEventPriority;
}

QEvent::Type dispatcherEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Carries one callable; runs `discard` when destroyed without having been delivered.
class DispatcherEvent : public QEvent
{
public:
    DispatcherEvent(std::function<void()> run, std::function<void()> discard, bool idle)
        : QEvent(dispatcherEventType())
        , m_run(std::move(run))
        , m_discard(std::move(discard))
        , m_idle(idle)
    { }
    ~DispatcherEvent() override
    {
        if (m_discard)
            m_discard();
    }

    bool isIdle() const { return m_idle; }
    // Hands the callable over; the event then no longer discards it.
    std::function<void()> take()
    {
        m_discard = nullptr;
        return std::move(m_run);
    }
    std::function<void()> takeDiscard() { return std::move(m_discard); }

private:
    std::function<void()> m_run;
    std::function<void()> m_discard;
    bool m_idle;
};

// Lives on the GUI thread and receives every dispatcher event.
class DispatcherReceiver : public QObject
{
public:
    ~DispatcherReceiver() override
    {
        for (auto& entry : m_idle) {
            if (entry.discard)
                entry.discard();
        }
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == dispatcherEventType()) {
            auto* dispatched = static_cast<DispatcherEvent*>(e);
            if (dispatched->isIdle()) {
                // Idle work waits for one more pass of the event loop after the posted events.
                auto discard = dispatched->takeDiscard();
                m_idle.push_back({ dispatched->take(), std::move(discard) });
                if (m_idleTimer == 0)
                    m_idleTimer = startTimer(0);
            } else {
                runGuarded(dispatched->take());
            }
            return true;
        }
        return QObject::event(e);
    }

    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() != m_idleTimer) {
            QObject::timerEvent(e);
            return;
        }
        killTimer(m_idleTimer);
        m_idleTimer = 0;
        // Only what was queued before this pass; idle work posted by these callables waits for the next.
        std::deque<IdleEntry> batch;
        batch.swap(m_idle);
        while (!batch.empty()) {
            auto run = std::move(batch.front().run);
            batch.pop_front();
            runGuarded(std::move(run));
        }
    }

private:
    struct IdleEntry
    {
        std::function<void()> run;
        std::function<void()> discard;
    };

    // An exception must not unwind through Qt's event delivery.
    static void runGuarded(std::function<void()> run)
    {
        if (!run)
            return;
        try {
            run();
        } catch (const std::exception& ex) {
            qCWarning(lcDispatcher) << "posted call failed:" << ex.what();
        } catch (...) {
            qCWarning(lcDispatcher) << "posted call failed with an unknown exception";
        }
    }

    std::deque<IdleEntry> m_idle;
    int m_idleTimer = 0;
};

std::mutex g_receiverMutex;
DispatcherReceiver* g_receiver = nullptr;

// The receiver of the current application object, made on first use from any thread.
DispatcherReceiver* receiver()
{
    std::scoped_lock lock(g_receiverMutex);
    auto* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (!g_receiver) {
        g_receiver = new DispatcherReceiver;
        g_receiver->moveToThread(app->thread());
        // Deleted with the application on the GUI thread; undelivered events are discarded then.
        QObject::connect(app, &QObject::destroyed, [] {
            DispatcherReceiver* old = nullptr;
            {
                std::scoped_lock innerLock(g_receiverMutex);
                old = std::exchange(g_receiver, nullptr);
            }
            delete old;
        });
    }
    return g_receiver;
}

} // namespace

bool Dispatcher::isGuiThread()
{
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void Dispatcher::postFunction(std::function<void()> run, std::function<void()> discard, DispatcherPriority priority)
{
    auto* target = receiver();
    if (!target) {
        qCWarning(lcDispatcher) << "no application object: posted call dropped";
        if (discard)
            discard();
        return;
    }
    QCoreApplication::postEvent(target,
        new DispatcherEvent(std::move(run), std::move(discard), priority == DispatcherPriority::Idle),
        eventPriority(priority));
}

} // namespace mervane::core
