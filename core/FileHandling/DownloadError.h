// The failures of a download: cancelled (by the caller or the transfer time-out), failed (with the
// cause that ended it), or no download location available.
#pragma once

#include <QString>

#include <stdexcept>

namespace mervane::core {

class DownloadError : public std::runtime_error
{
public:
    enum class Kind {
        // Cancelled by the caller's token or the client's time-out ("Download was canceled").
        Canceled,
        // "Failed to download file from " + URL + ": " + the cause's message.
        RequestFailed,
        // No download location could be made; message() is the translated "UnexpectedError" text.
        Unexpected,
    };
    enum class Cause {
        None,
        // Status 404: "The requested file at " + URL + " was not found."
        NotFound,
        // Any other status outside 200 to 299.
        HttpStatus,
        // Connection, protocol or transfer errors (a body cut short included).
        Network,
        // The destination could not be written.
        File,
        // The body is larger than the download limit (announced or sent).
        TooLarge,
        // Less than the minimum arrived within the stall window (a drip, headers without end).
        Stalled,
        // The body arrived slower on average than the minimum rate, once the grace time had passed.
        TooSlow,
        // The download took longer than its deadline.
        TimeLimit,
        // The server sent the body in a content coding (gzip, say) instead of the file's own bytes.
        Encoded,
    };

    DownloadError(Kind kind, const QString& message, Cause cause = Cause::None, const QString& causeMessage = {},
        int statusCode = 0);

    Kind kind() const { return m_kind; }
    Cause cause() const { return m_cause; }
    QString message() const { return m_message; }
    QString causeMessage() const { return m_causeMessage; }
    // The HTTP status for NotFound and HttpStatus, else 0.
    int statusCode() const { return m_statusCode; }

private:
    Kind m_kind;
    Cause m_cause;
    QString m_message;
    QString m_causeMessage;
    int m_statusCode;
};

} // namespace mervane::core
