/*
 * Downloads one web link into a file, as a chain of coroutines woken by the response's signals.
 * StartDownloadAsync checks the link, starts the exchange, the limit timers and the stop callback,
 * then awaits the header step, which in turn awaits the body step. The timers do not throw: they
 * record the broken limit in m_breach and abort the response, and the waiting step wakes and turns
 * that record into an exception. Each step holds guarded pointers to the downloader and the
 * response, since either may be gone after a wait.
 */
#include "core/FileHandling/HttpClientDownloadWithProgress.h"

#include "core/FileHandling/DownloadError.h"
#include "core/FileHandling/FileExtensions.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/LinkUserInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <coroutine>
#include <stdexcept>

namespace mervane::core {

namespace {

// Resumes the awaiting coroutine when the response has new data, its headers or has finished (or
// is destroyed).
class ResponseActivity
{
public:
    explicit ResponseActivity(HttpResponse* response)
        : m_response(response)
    { }

    // Without this test a coroutine could wait for a signal that was already emitted. A null
    // response counts as ready too, and the caller's loop then sees it is gone.
    bool await_ready() const noexcept
    {
        return !m_response || m_response->bytesAvailable() > 0 || m_response->isFinished();
    }

    void await_suspend(std::coroutine_handle<> handle)
    {
        // The lambda is copied into three connections before their handles exist, so the handles
        // sit in shared storage that all copies see.
        auto connections = std::make_shared<std::array<QMetaObject::Connection, 3>>();
        auto resume = [handle, connections]() {
            // An empty first handle means another signal has already resumed this wait. Resuming
            // the same suspension twice would be undefined behaviour.
            if (!*connections->begin())
                return;
            for (QMetaObject::Connection& connection : *connections)
                QObject::disconnect(connection);
            // Cleared before resuming, because the coroutine may run on to its next wait or to its
            // end inside resume(), and further signals can arrive meanwhile.
            connections->fill(QMetaObject::Connection());
            handle.resume();
        };
        HttpResponse* response = m_response;
        (*connections)[0] = QObject::connect(response, &HttpResponse::readyRead, response, resume);
        (*connections)[1] = QObject::connect(response, &HttpResponse::finished, response, resume);
        (*connections)[2] = QObject::connect(response, &QObject::destroyed, response, resume);
    }

    // Nothing tells which signal fired, so the awaiting loops test the response's state again
    // after each wake.
    void await_resume() const noexcept { }

private:
    QPointer<HttpResponse> m_response;
};

// The name of a status as clients commonly spell it, or its number when it has none.
QString statusName(int status)
{
    struct Name
    {
        int status;
        const char* name;
    };
    // 404 has no entry because the header step gives it a message of its own before asking for a
    // name. A status not listed, such as 418, is shown as its number.
    static constexpr Name names[] { { 300, "Ambiguous" }, { 301, "Moved" }, { 302, "Redirect" },
        { 303, "RedirectMethod" }, { 304, "NotModified" }, { 305, "UseProxy" }, { 306, "Unused" },
        { 307, "RedirectKeepVerb" }, { 308, "PermanentRedirect" }, { 400, "BadRequest" }, { 401, "Unauthorized" },
        { 402, "PaymentRequired" }, { 403, "Forbidden" }, { 405, "MethodNotAllowed" }, { 406, "NotAcceptable" },
        { 407, "ProxyAuthenticationRequired" }, { 408, "RequestTimeout" }, { 409, "Conflict" }, { 410, "Gone" },
        { 411, "LengthRequired" }, { 412, "PreconditionFailed" }, { 413, "RequestEntityTooLarge" },
        { 414, "RequestUriTooLong" }, { 415, "UnsupportedMediaType" }, { 416, "RequestedRangeNotSatisfiable" },
        { 417, "ExpectationFailed" }, { 421, "MisdirectedRequest" }, { 422, "UnprocessableEntity" }, { 423, "Locked" },
        { 424, "FailedDependency" }, { 426, "UpgradeRequired" }, { 428, "PreconditionRequired" },
        { 429, "TooManyRequests" }, { 431, "RequestHeaderFieldsTooLarge" }, { 451, "UnavailableForLegalReasons" },
        { 500, "InternalServerError" }, { 501, "NotImplemented" }, { 502, "BadGateway" }, { 503, "ServiceUnavailable" },
        { 504, "GatewayTimeout" }, { 505, "HttpVersionNotSupported" }, { 506, "VariantAlsoNegotiates" },
        { 507, "InsufficientStorage" }, { 508, "LoopDetected" }, { 510, "NotExtended" },
        { 511, "NetworkAuthenticationRequired" } };
    for (const Name& entry : names) {
        if (entry.status == status)
            return QString::fromLatin1(entry.name);
    }
    return QString::number(status);
}

// Deletes the response once the download is over, unless its client already took it down.
struct ResponseGuard
{
    QPointer<HttpResponse> response;
    ~ResponseGuard()
    {
        // Deferred, since the coroutine may be ending inside a signal that this very response is
        // emitting.
        if (response)
            response->deleteLater();
    }
};

DownloadError canceledError()
{
    return DownloadError(DownloadError::Kind::Canceled, QStringLiteral("Download was canceled"));
}

// The caller's token, the client's time-out and the release of the client all cancel.
bool canceled(const std::stop_token& token, const HttpResponse* response)
{
    return token.stop_requested() || !response || response->error() == HttpResponse::Error::Canceled
        || response->error() == HttpResponse::Error::TimedOut;
}

DownloadError networkError(const QString& message)
{
    // The message is given twice: as the error's own text and as the cause text, which
    // StartDownloadAsync puts after the link when it wraps the error.
    return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::Network, message);
}

DownloadError tooLargeError(qint64 limit, std::optional<qint64> announced = std::nullopt)
{
    // The announced size is added when the refusal comes from the length header. Without it, the
    // limit was passed while the body was arriving.
    QString message
        = QStringLiteral("The file is larger than the download limit of ") + FileExtensions::GetReadableFileSize(limit);
    if (announced)
        message += QStringLiteral(" (the server announced ") + FileExtensions::GetReadableFileSize(*announced)
            + QLatin1Char(')');
    return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::TooLarge, message);
}

DownloadError stalledError(const DownloadLimits& limits)
{
    // The window is shown in seconds: 1500 ms reads as 1.5.
    const QString message = QStringLiteral("The transfer stalled: less than %1 arrived in %2 seconds")
                                .arg(FileExtensions::GetReadableFileSize(limits.stallMinBytes),
                                    QString::number(double(limits.stallWindow.count()) / 1000.0));
    return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::Stalled, message);
}

DownloadError tooSlowError(const DownloadLimits& limits, qint64 received, qint64 elapsedMs)
{
    const QString message
        = QStringLiteral("The transfer is too slow: %1 arrived in %2 seconds, less than %3 per second on average")
              .arg(FileExtensions::GetReadableFileSize(received), QString::number(double(elapsedMs) / 1000.0, 'f', 1),
                  FileExtensions::GetReadableFileSize(limits.minAverageBytesPerSecond));
    return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::TooSlow, message);
}

DownloadError timeLimitError(std::chrono::milliseconds deadline)
{
    const QString message = QStringLiteral("The download took longer than its time limit of %1 seconds")
                                .arg(QString::number(double(deadline.count()) / 1000.0));
    return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::TimeLimit, message);
}

// True for no coding at all, or only "identity": the body is the file's own bytes.
bool isIdentityCoding(const std::optional<QByteArray>& coding)
{
    if (!coding)
        return true;
    const QList<QByteArray> items = coding->split(',');
    // One real coding is enough to refuse: "identity, gzip" gives false. Empty items pass, so
    // "identity," still counts as unencoded.
    return std::all_of(items.cbegin(), items.cend(), [](const QByteArray& item) {
        const QByteArray name = item.trimmed().toLower();
        return name.isEmpty() || name == "identity";
    });
}

DownloadError encodedError(const QByteArray& coding)
{
    // The header is the server's text, so at most 64 bytes of it enter the message.
    const QString message = QStringLiteral("The server sent the file encoded as \"%1\" instead of its own bytes")
                                .arg(QString::fromLatin1(coding.left(64)).trimmed());
    return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::Encoded, message);
}

} // namespace

HttpClientDownloadWithProgress::HttpClientDownloadWithProgress(
    const QString& downloadUrl, const QString& destinationFilePath, std::unique_ptr<HttpClient> client)
    : m_downloadUrl(downloadUrl)
    , m_destinationFilePath(destinationFilePath)
{
    // The checks come before the client is taken out of its unique_ptr, so a throw here still
    // frees a client that was passed in.
    if (downloadUrl.isEmpty())
        throw std::invalid_argument("downloadUrl");
    if (destinationFilePath.isEmpty())
        throw std::invalid_argument("destinationFilePath");
    if (!client)
        client = std::make_unique<HttpClient>();
    // Not a child: it is released with deleteLater, since this object may go while one of the
    // client's responses is still on the stack.
    m_client = client.release();
}

HttpClientDownloadWithProgress::~HttpClientDownloadWithProgress()
{
    Dispose();
}

void HttpClientDownloadWithProgress::Dispose()
{
    if (m_disposed)
        return;
    // Set before the abort, which may run code that calls Dispose again; the nested call then
    // returns at once. A later StartDownloadAsync ends as cancelled.
    m_disposed = true;
    if (m_reply)
        m_reply->abort();
    if (m_client)
        m_client->deleteLater();
    m_client = nullptr;
}

// Run one call at a time: the reply, the clock and the recorded breach are members, and a second
// call would overwrite those of the first. The thread needs a running event loop for the timers
// and the queued abort.
QCoro::Task<void> HttpClientDownloadWithProgress::StartDownloadAsync(std::stop_token token)
{
    // The link as it may be shown: without its user information.
    const QString url = LinkUserInfo::removed(m_downloadUrl);
    try {
        if (token.stop_requested() || m_disposed || !m_client)
            throw canceledError();
        // Adds a scheme where one is missing: "example.com/a.jpg" becomes an http link. An
        // absolute path such as "/home/a.jpg" becomes a file URL, which the scheme test below
        // refuses.
        const QUrl target = QUrl::fromUserInput(url);
        const QString scheme = target.scheme().toLower();
        // Only web links: a text must never make the client read local files or resources.
        if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw networkError(QStringLiteral("Not a web link"));

        HttpRequestOptions options;
        options.readBufferBytes = m_limits.readBufferBytes;
        options.inactivityTimeout = std::chrono::milliseconds(timeoutMilliseconds);
        HttpResponse* response = m_client->get(target, options);
        const ResponseGuard guard { response };
        m_reply = response;

        // Progress is body bytes: a drip, or headers that never end, is no progress.
        m_receivedAtWindowStart = 0;
        // Reset for each call, or a limit broken in an earlier one would fail this one.
        m_breach = LimitBreach::None;
        m_started.start();
        // The timers go with this call, the checks with this object (the response outlives both).
        QTimer stallTimer;
        QObject::connect(&stallTimer, &QTimer::timeout, this, [this, response] { checkProgress(response); });
        stallTimer.start(m_limits.stallWindow);
        QTimer paceTimer;
        QObject::connect(&paceTimer, &QTimer::timeout, this, [this, response] { checkPace(response); });
        paceTimer.start(m_limits.paceCheckInterval);

        // The token may be stopped from any thread; the response is aborted on its own thread. The
        // callback is unregistered before the guard releases the response.
        const std::stop_callback onStop(token, [response] {
            // Queued even when the stop is requested on the response's own thread, so the abort
            // does not run inside request_stop(). If the response is destroyed first, Qt drops the
            // pending call.
            QMetaObject::invokeMethod(
                response, [response] { response->abort(); }, Qt::QueuedConnection);
        });
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QCoro::Task<void> downloading = DownloadFileFromHttpResponseMessage(response, token);
        co_await std::move(downloading);
    } catch (const DownloadError& error) {
        // A cancellation passes through unchanged, so callers can recognise it by its kind. Other
        // failures are thrown anew with the link in front, keeping the cause, its text and the
        // status code.
        if (error.kind() == DownloadError::Kind::Canceled)
            throw;
        qCDebug(lcFiles) << "download failed:" << error.message();
        throw DownloadError(DownloadError::Kind::RequestFailed,
            QStringLiteral("Failed to download file from ") + url + QStringLiteral(": ") + error.causeMessage(),
            error.cause(), error.causeMessage(), error.statusCode());
    }
}

// Compares each window with the count at the end of the last one. If the minimum were 1000 bytes
// and the window began at 5000, then 5900 would be a stall, while 6000 would pass and start the
// next window.
void HttpClientDownloadWithProgress::checkProgress(HttpResponse* response)
{
    const qint64 received = response->bodyBytesReceived();
    if (received - m_receivedAtWindowStart >= m_limits.stallMinBytes) {
        m_receivedAtWindowStart = received;
        return;
    }
    qCDebug(lcFiles) << "download stalled at" << received << "bytes";
    // Recorded before the abort, which may resume the waiting coroutine at once, and that
    // coroutine reads m_breach.
    m_breach = LimitBreach::Stalled;
    response->abort();
}

void HttpClientDownloadWithProgress::checkPace(HttpResponse* response)
{
    // The first broken limit decides the error, so a later tick must not replace it.
    if (response->isFinished() || m_breach != LimitBreach::None)
        return;
    const qint64 elapsed = m_started.elapsed();
    // The length is unknown until the headers are complete, so the deadline is worked out again at
    // each tick and can change once a length is announced.
    const std::optional<qint64> announced = response->headersComplete() ? response->contentLength() : std::nullopt;
    if (elapsed >= m_limits.deadlineFor(announced).count()) {
        qCDebug(lcFiles) << "download passed its deadline after" << elapsed << "ms";
        m_breach = LimitBreach::TimeLimit;
        // Kept for the message, because the announced length behind it may be gone with the
        // response by the time the error is built.
        m_breachDeadline = m_limits.deadlineFor(announced);
        response->abort();
        return;
    }
    // Start-up time would drag the average down, so the rate is not judged before the grace period
    // ends. The deadline above applies from the start.
    if (elapsed < m_limits.averageRateGrace.count())
        return;
    // Multiplying both sides avoids a division that would round. For a minimum of 1000 bytes per
    // second after 30,000 ms the right side is 30,000,000: 29,999 bytes are too slow, 30,000 pass.
    if (response->bodyBytesReceived() * 1000 < m_limits.minAverageBytesPerSecond * elapsed) {
        qCDebug(lcFiles) << "download too slow:" << response->bodyBytesReceived() << "bytes in" << elapsed << "ms";
        m_breach = LimitBreach::TooSlow;
        m_breachReceived = response->bodyBytesReceived();
        m_breachElapsed = elapsed;
        response->abort();
    }
}

// Turns what the timers recorded into the matching exception, or returns when no limit was broken.
// It reads members, so callers must first make sure the downloader still exists.
void HttpClientDownloadWithProgress::throwIfLimitEnded() const
{
    switch (m_breach) {
    case LimitBreach::None:
        return;
    case LimitBreach::Stalled:
        throw stalledError(m_limits);
    case LimitBreach::TooSlow:
        throw tooSlowError(m_limits, m_breachReceived, m_breachElapsed);
    case LimitBreach::TimeLimit:
        throw timeLimitError(m_breachDeadline);
    }
}

QCoro::Task<void> HttpClientDownloadWithProgress::DownloadFileFromHttpResponseMessage(
    HttpResponse* response, std::stop_token token)
{
    // The downloader may go while it waits (its owner ending): the download then counts as cancelled.
    const QPointer<HttpClientDownloadWithProgress> self(this);
    // The response may be destroyed during a wait, so it is tested again after each one.
    QPointer<HttpResponse> reply = response;
    // Wait for the headers (or the end of the exchange).
    while (reply && !reply->headersComplete() && !reply->isFinished())
        co_await ResponseActivity(reply);
    // Comes before anything that touches a member: after a wait, this object may no longer exist.
    if (!self)
        throw canceledError();
    // Asked before the cancellation test, since a response aborted by a timer may also report
    // itself as cancelled, which would hide the real reason.
    throwIfLimitEnded();
    if (!reply || canceled(token, reply))
        throw canceledError();
    // The exchange ended without complete headers, so there is no status to judge and the
    // response's own error is reported.
    if (!reply->headersComplete())
        throw networkError(reply->errorString());

    const int status = reply->status();
    if (status == 404) {
        const QString message = QStringLiteral("The requested file at ") + LinkUserInfo::removed(m_downloadUrl)
            + QStringLiteral(" was not found.");
        throw DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::NotFound, message, 404);
    }
    // A redirect status that gets this far fails like the rest: a body is saved for 200 to 299 and
    // nothing else.
    if (status < 200 || status > 299) {
        const QString message = QStringLiteral("Download failed with status code ") + statusName(status)
            + QStringLiteral(": ") + reply->reasonPhrase();
        throw DownloadError(
            DownloadError::Kind::RequestFailed, message, DownloadError::Cause::HttpStatus, message, status);
    }

    // The bytes saved must be the file's own: asked for "identity", a compressed body is refused.
    const std::optional<QByteArray> coding = reply->header("Content-Encoding");
    if (!isIdentityCoding(coding)) {
        // Stops the transfer of a body that will not be used. The coding has a value here, because
        // a missing header counts as identity.
        reply->abort();
        throw encodedError(*coding);
    }

    // Empty when the server announces no length; the limit is then enforced chunk by chunk while
    // the body arrives.
    const std::optional<qint64> totalFileSize = reply->contentLength();
    // Refused before a byte of the body is written or a file made.
    if (totalFileSize && *totalFileSize > m_limits.maxBytes) {
        reply->abort();
        throw tooLargeError(m_limits.maxBytes, totalFileSize);
    }
    // Named for the same reason as the task in StartDownloadAsync.
    QCoro::Task<void> streaming = ProcessContentStream(totalFileSize, reply, token);
    co_await std::move(streaming);
}

// Moves the body to the file chunk by chunk. The loop leaves by break for the end of the body, a
// stop request and a vanished object alike, and the checks after it decide which of these it was.
QCoro::Task<void> HttpClientDownloadWithProgress::ProcessContentStream(
    std::optional<qint64> totalFileSize, HttpResponse* body, std::stop_token token)
{
    const QPointer<HttpClientDownloadWithProgress> self(this);
    QPointer<HttpResponse> reply = body;
    const QString folder = QFileInfo(m_destinationFilePath).absolutePath();
    const auto fileError = [](const QString& message) {
        return DownloadError(DownloadError::Kind::RequestFailed, message, DownloadError::Cause::File, message);
    };
    if (!QDir().mkpath(folder))
        throw fileError(QStringLiteral("Cannot create the folder ") + folder);

    // Written beside the destination and renamed into place at the end, so a failed or cancelled
    // download leaves no partial file and does not destroy a file already there.
    QSaveFile file(m_destinationFilePath);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(file.errorString());

    qint64 written = 0;
    while (true) {
        if (!self || !reply)
            break;
        // Buffered bytes are taken before the end is looked at, because a finished response may
        // still hold the last part of the body.
        if (reply->bytesAvailable() == 0) {
            if (reply->isFinished())
                break;
            co_await ResponseActivity(reply);
            continue;
        }
        const QByteArray chunk = reply->read(bufferSize);
        // Tested before writing, so the file does not grow past the limit. With a limit of 100 and
        // 90 written, a chunk of 10 is accepted and one of 11 is refused.
        if (written + chunk.size() > m_limits.maxBytes) {
            reply->abort();
            throw tooLargeError(m_limits.maxBytes);
        }
        if (file.write(chunk) != chunk.size())
            throw fileError(file.errorString());
        written += chunk.size();
        std::optional<double> percentage;
        // No percentage without an announced length, and none for a length of 0, which would
        // divide by zero. 50 of 200 bytes gives 25.
        if (totalFileSize && *totalFileSize > 0)
            percentage = double(written) / double(*totalFileSize) * 100.0;
        // A connected slot may delete the downloader or request a stop. The token belongs to the
        // coroutine and can still be read afterwards; the downloader is tested again at the top of
        // the loop.
        Q_EMIT ProgressChanged(totalFileSize, written, percentage);
        if (token.stop_requested())
            break;
    }

    // An unfinished QSaveFile is discarded when it goes out of scope.
    if (!self)
        throw canceledError();
    // The same order as after the headers: a broken limit is named before a cancellation, and a
    // cancellation before a network error.
    throwIfLimitEnded();
    if (!reply || canceled(token, reply))
        throw canceledError();
    // A connection that broke midway also ends the loop, so this keeps a partial body from being
    // committed.
    if (reply->error() != HttpResponse::Error::None)
        throw networkError(reply->errorString());
    // Reached when every check above has passed. Until here a file already at the destination is
    // unchanged, and a failed commit is reported as a file error.
    if (!file.commit())
        throw fileError(file.errorString());
}

} // namespace mervane::core
