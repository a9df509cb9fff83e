// The signals that end a program on Linux without asking its windows: SIGTERM (a desktop's logout,
// `kill`), SIGHUP (the terminal it runs from goes) and SIGINT (Ctrl+C in that terminal). While an
// object of this class lives, each of them becomes closeRequested on its thread's event loop, so the
// program closes as on any close request (its settings saved, its temporary folders removed).
//
// The handler itself only writes the signal's number into a pipe (async-signal-safe); a socket
// notifier reads it. The same signal a second time ends the process at once, by that signal, also
// when the event loop does not come round: a user or a desktop that asks again is not kept waiting.
// Another of the three while a close is under way (a logout sends SIGTERM and then SIGHUP) joins it.
// A signal the program was started with ignored stays ignored (`nohup`, or a shell's background job
// that Ctrl+C must not reach).
//
// One object at a time; its destructor gives the signals back the actions they had before.
#pragma once

#include <QObject>

#include <array>

#include <signal.h>

class QSocketNotifier;

namespace mervane::platform {

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe could not be made (the signals then keep their actions).
    bool isInstalled() const { return m_installed; }
    // Whether the signal becomes closeRequested (false for one that was ignored, and for others).
    bool handles(int signalNumber) const;

Q_SIGNALS:
    // SIGTERM, SIGHUP or SIGINT arrived (the first of its kind).
    void closeRequested(int signalNumber);

private:
    void readSignals();
    void uninstall();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    // Per handled signal (SIGTERM, SIGHUP, SIGINT): its action before, and whether it was replaced.
    std::array<struct sigaction, 3> m_previous {};
    std::array<bool, 3> m_replaced {};
};

} // namespace mervane::platform
