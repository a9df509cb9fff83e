// The order in which a menu fades in and out: every value its open flag takes is animated, one
// after another and none dropped, so opening and closing it quickly runs a full fade-in, then a
// full fade-out, and leaves it hidden.
//
// The menu pushes each value of its flag (and its first value when it is created); the queue asks
// for one fade at a time (fadeRequested) and the menu reports the end of each (fadeFinished).
// `shown` is what the menu's visibility follows: true from the start of a fade-in, false at the
// end of a fade-out.
#pragma once

#include <QObject>
#include <QQueue>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MenuAnimationQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

public:
    explicit MenuAnimationQueue(QObject* parent = nullptr);

    bool shown() const;
    bool busy() const;
    int pending() const;

    Q_INVOKABLE void push(bool open);
    Q_INVOKABLE void fadeFinished();

Q_SIGNALS:
    void shownChanged();
    void busyChanged();
    // Run the opening fade (0 to 1) for true, the closing fade (1 to 0) for false.
    void fadeRequested(bool open);

private:
    void startNext();
    void setShown(bool shown);
    void setBusy(bool busy);

    QQueue<bool> m_pending;
    bool m_running = false;
    bool m_runningOpen = false;
    bool m_shown = false;
    bool m_busy = false;
};

} // namespace mervane::ui
