// The wire format of the single-instance hand-off between two starts of this program: the local
// socket "MervanePipe" of this user's session, one argument per connection.
//
//  sender -> listener: the argument's length as 4 bytes (big-endian), then its bytes exactly as the
//                      command line gave them (a file name need not be UTF-8; no byte of it can
//                      end or split the argument)
//  listener -> sender: one byte, Acknowledgement, once the argument is taken (it will open in the
//                      running window, or in a new process); the sender then ends
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace mervane::core {

class PipeProtocol
{
public:
    static constexpr const char* PipeName = "MervanePipe";
    static constexpr char Acknowledgement = '\x06';
    // A sender tries to reach the listener this long per attempt ...
    static constexpr std::chrono::milliseconds ConnectTimeout { 2750 };
    // ... and waits this long for the acknowledgement (the running window may still be starting).
    static constexpr std::chrono::milliseconds AcknowledgementTimeout { 15000 };
    static constexpr int Attempts = 21;
    static constexpr std::chrono::milliseconds PauseAfterFailedAttempt { 1000 };

    // The full path of the socket: "MervanePipe" in the user's private runtime folder (XDG_RUNTIME_DIR,
    // a folder only the user may enter), inside a folder of the display when one is named
    // (WAYLAND_DISPLAY, else DISPLAY), so that a start hands its argument only to a window of its own
    // session. Empty when there is no runtime folder.
    static QString serverPath();

    // The bytes a sender writes for one argument.
    static QByteArray encode(const QByteArray& argument);

    // True for an argument that must never be acted on when it arrives over the pipe: the elevated
    // file-association request ("associate:", ASCII letters in any case).
    static bool isRefusedArgument(const QByteArray& argument);
};

} // namespace mervane::core
