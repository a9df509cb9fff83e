// The sending side of the single-instance hand-off: a second start hands its argument to the
// instance that already listens on this session's pipe.
#pragma once

#include "core/SingleInstance/PipeProtocol.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace mervane::core {

class ArgumentSender
{
public:
    // One attempt: connects to the listener at serverPath, retrying a missing or busy socket until
    // connectTimeout has passed, writes the argument's frame and waits up to acknowledgementTimeout
    // for the listener to acknowledge it. True only when it was acknowledged. Never throws. Blocks
    // the calling thread: run it on a worker.
    static bool SendArgumentToRunningInstance(const QByteArray& argument, const QString& serverPath,
        std::chrono::milliseconds connectTimeout = PipeProtocol::ConnectTimeout,
        std::chrono::milliseconds acknowledgementTimeout = PipeProtocol::AcknowledgementTimeout);

    using Attempt = std::function<bool()>;
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // Up to `attempts` attempts, each failed one followed by `pause`; stops at the first delivery.
    // True when the argument was delivered.
    static bool sendWithRetries(
        const Attempt& attempt, const Pause& pause, int attempts, std::chrono::milliseconds pauseLength);
};

} // namespace mervane::core
