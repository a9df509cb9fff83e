/*
 * Carries a termination signal into Qt's event loop through a pipe. The constructor publishes the
 * write end in s_writeEnd before it installs the handler; the handler counts the arrival and
 * writes one byte, which wakes the notifier, and readSignals then emits closeRequested. The pipe
 * end and the counters are file-wide because a plain signal handler is given no object. uninstall
 * gives the old actions back first and closes the pipe last.
 */
#include "core-linux/TerminationSignals.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace mervane::platform {

namespace {

Q_LOGGING_CATEGORY(lcSignals, "mervane.signals", QtWarningMsg)

constexpr std::array<int, 3> kHandled { SIGTERM, SIGHUP, SIGINT };

// Shared with the handler: only lock-free atomics, read and written without locks or allocation.
std::atomic<int> s_writeEnd { -1 };
// Arrivals per signal, in the order of kHandled; m_previous and m_replaced share that index.
std::array<std::atomic<int>, kHandled.size()> s_received {};
static_assert(std::atomic<int>::is_always_lock_free);

int indexOf(int signalNumber)
{
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        if (kHandled[i] == signalNumber)
            return int(i);
    }
    return -1;
}

void setAction(int signalNumber, void (*handler)(int))
{
    struct sigaction action
    { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A slow call the signal interrupts goes on where the system can.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

// Async-signal-safe only: atomics, write, sigaction, raise.
extern "C" void onTerminationSignal(int signalNumber)
{
    // write can change errno, and the code that was interrupted may be about to read its own
    // value.
    const int savedErrno = errno;
    const int index = indexOf(signalNumber);
    // fetch_add returns the count before the addition: the first SIGTERM gets 0 and goes to the
    // pipe, the second gets 1 and takes the default action. A first SIGHUP in between has its own
    // counter and gets 0.
    if (index >= 0 && s_received[std::size_t(index)].fetch_add(1) > 0) {
        // Asked a second time: the default action ends the process once this handler returns.
        setAction(signalNumber, SIG_DFL);
        raise(signalNumber);
    } else if (const int fd = s_writeEnd.load(); fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request: this one adds nothing.
        [[maybe_unused]] const ssize_t written = write(fd, &number, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    int ends[2] = { -1, -1 };
    // Non-blocking at both ends: a full pipe must not hold up the handler, and readSignals reads
    // until nothing is left.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcSignals) << "no pipe for the termination signals:" << strerror(errno);
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    // The counters outlive an object, so a count left by an earlier one would make the first
    // signal end the process.
    for (std::atomic<int>& received : s_received)
        received.store(0);
    s_writeEnd.store(m_writeEnd);
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        sigaction(kHandled[i], nullptr, &m_previous[i]);
        // m_replaced stays false here, so handles denies the signal and uninstall leaves its
        // action alone.
        if (m_previous[i].sa_handler == SIG_IGN)
            continue;
        setAction(kHandled[i], &onTerminationSignal);
        m_replaced[i] = true;
    }
    m_installed = true;
}

bool TerminationSignals::handles(int signalNumber) const
{
    const int index = indexOf(signalNumber);
    return index >= 0 && m_replaced[std::size_t(index)];
}

TerminationSignals::~TerminationSignals()
{
    uninstall();
}

void TerminationSignals::uninstall()
{
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        if (m_replaced[i])
            sigaction(kHandled[i], &m_previous[i], nullptr);
        m_replaced[i] = false;
    }
    s_writeEnd.store(-1);
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    for (int* end : { &m_readEnd, &m_writeEnd }) {
        if (*end >= 0)
            close(*end);
        *end = -1;
    }
    m_installed = false;
}

void TerminationSignals::readSignals()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = read(m_readEnd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            qCDebug(lcSignals) << "signal" << numbers[i] << "asks the program to close";
            Q_EMIT closeRequested(numbers[i]);
        }
    }
}

} // namespace mervane::platform
