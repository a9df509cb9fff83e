/*
 * Builds the exception that carries a download's failure details.
 */
#include "core/FileHandling/DownloadError.h"

namespace mervane::core {

// The message is held twice: as UTF-8 for what(), as QString for message().
DownloadError::DownloadError(
    Kind kind, const QString& message, Cause cause, const QString& causeMessage, int statusCode)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_cause(cause)
    , m_message(message)
    , m_causeMessage(causeMessage)
    , m_statusCode(statusCode)
{ }

} // namespace mervane::core
