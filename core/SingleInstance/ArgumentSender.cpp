/*
 * Delivers one argument over a local socket with blocking waits, and repeats whole attempts on
 * request. An attempt connects, writes the encoded frame and waits for a single answer byte;
 * connecting has one deadline, writing and waiting share a second. The repeating loop knows
 * nothing of sockets, since the attempt and the pause are handed in as functions.
 */
#include "core/SingleInstance/ArgumentSender.h"

#include "core/SingleInstance/PipeProtocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPipe, "mervane.pipe", QtCriticalMsg)

namespace mervane::core {
namespace {

constexpr int RetryMilliseconds = 25;

// Never below 1: an expired deadline still allows one brief wait, and the -1 of an endless
// deadline does not reach Qt's waits, which would take it as no limit.
int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
}

} // namespace

bool ArgumentSender::SendArgumentToRunningInstance(const QByteArray& argument, const QString& serverPath,
    std::chrono::milliseconds connectTimeout, std::chrono::milliseconds acknowledgementTimeout)
{
    if (serverPath.isEmpty())
        return false;
    const QDeadlineTimer deadline(connectTimeout);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverPath, QIODevice::ReadWrite);
        if (socket.waitForConnected(remainingMs(deadline)))
            break;
        socket.abort();
        if (deadline.hasExpired()) {
            qCDebug(lcPipe) << "no listener at" << serverPath << socket.errorString();
            return false;
        }
        // The sleep is cut to the time left: with 10 ms to go it lasts 10, not 25.
        QThread::msleep(std::min<qint64>(RetryMilliseconds, deadline.remainingTime()));
    }
    if (socket.write(PipeProtocol::encode(argument)) < 0)
        return false;
    // The listener acknowledges once it has taken the argument; until then it may be lost (the
    // running window may be closing), so the connection stays open and nothing counts as delivered.
    const QDeadlineTimer acknowledgement(acknowledgementTimeout);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(acknowledgement)))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (acknowledgement.hasExpired() || !socket.waitForReadyRead(remainingMs(acknowledgement))) {
            qCDebug(lcPipe) << "the listener did not acknowledge the argument";
            return false;
        }
    }
    char answer = 0;
    // One byte decides: any value other than the acknowledgement counts as not delivered.
    const bool acknowledged = socket.read(&answer, 1) == 1 && answer == PipeProtocol::Acknowledgement;
    socket.disconnectFromServer();
    return acknowledged;
}

bool ArgumentSender::sendWithRetries(
    const Attempt& attempt, const Pause& pause, int attempts, std::chrono::milliseconds pauseLength)
{
    // With attempts at 0 or below, nothing is tried and the result is false.
    for (int i = 0; i < attempts; ++i) {
        if (attempt())
            return true;
        pause(pauseLength);
    }
    return false;
}

} // namespace mervane::core
