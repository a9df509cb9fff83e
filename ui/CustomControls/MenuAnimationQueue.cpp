/*
 * Runs queued fades one at a time: push() starts one when idle, and each fadeFinished() starts the
 * next until the queue is empty and busy drops.
 */
#include "MenuAnimationQueue.h"

namespace mervane::ui {

MenuAnimationQueue::MenuAnimationQueue(QObject* parent)
    : QObject(parent)
{ }

bool MenuAnimationQueue::shown() const
{
    return m_shown;
}

bool MenuAnimationQueue::busy() const
{
    return m_busy;
}

int MenuAnimationQueue::pending() const
{
    return static_cast<int>(m_pending.size());
}

void MenuAnimationQueue::push(bool open)
{
    m_pending.enqueue(open);
    if (!m_running)
        startNext();
}

void MenuAnimationQueue::fadeFinished()
{
    // A report with no fade running changes nothing.
    if (!m_running)
        return;
    m_running = false;
    if (!m_runningOpen)
        setShown(false);
    startNext();
}

void MenuAnimationQueue::startNext()
{
    if (m_pending.isEmpty()) {
        setBusy(false);
        return;
    }
    // State is set before the signal, because a handler that calls fadeFinished() at once needs
    // m_running true, or its report is ignored and the queue stalls.
    m_running = true;
    m_runningOpen = m_pending.dequeue();
    setBusy(true);
    if (m_runningOpen)
        setShown(true);
    // The handler may finish the fade at once (a zero duration); fadeFinished then starts the next.
    Q_EMIT fadeRequested(m_runningOpen);
}

void MenuAnimationQueue::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

void MenuAnimationQueue::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace mervane::ui
