// The wire format of the single-instance hand-off: the local socket "MervanePipe" in the user's own
// runtime folder, one argument per connection as UTF-8 text followed by a carriage return and a line
// feed.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace mervane::core {

class PipeProtocol
{
public:
    static constexpr const char* PipeName = "MervanePipe";
    // A sender tries to reach the listener this long per attempt.
    static constexpr std::chrono::milliseconds ConnectTimeout { 2750 };
    static constexpr int Attempts = 21;
    static constexpr std::chrono::milliseconds PauseAfterFailedAttempt { 1000 };

    // The full path of the socket: "MervanePipe" in the per-user runtime folder (XDG_RUNTIME_DIR, a
    // folder only the user may enter). Empty when there is no such folder.
    static QString serverPath();

    // The bytes a sender writes for one argument.
    static QByteArray encode(const QString& argument);

    // True for a line that must never be acted on when it arrives over the pipe: the elevated
    // file-association request ("associate:", ASCII letters in any case).
    static bool isRefusedArgument(const QString& line);
};

} // namespace mervane::core
