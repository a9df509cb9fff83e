#include "core/FileHandling/HttpClientDownloadWithProgress.h"

#include "core/FileHandling/DownloadError.h"
#include "core/FileHandling/FilesLog.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include <array>
#include <coroutine>
#include <stdexcept>

namespace mervane::core {

namespace {

// Resumes the awaiting coroutine when the reply has new data or has finished (or is destroyed).
class ReplyActivity
{
public:
    explicit ReplyActivity(QNetworkReply* reply)
        : m_reply(reply)
    { }

    bool await_ready() const noexcept { return !m_reply || m_reply->bytesAvailable() > 0 || m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> handle)
    {
        auto connections = std::make_shared<std::array<QMetaObject::Connection, 3>>();
        auto resume = [handle, connections]() {
            if (!*connections->begin())
                return;
            for (QMetaObject::Connection& connection : *connections)
                QObject::disconnect(connection);
            connections->fill(QMetaObject::Connection());
            handle.resume();
        };
        QNetworkReply* reply = m_reply;
        (*connections)[0] = QObject::connect(reply, &QNetworkReply::readyRead, reply, resume);
        (*connections)[1] = QObject::connect(reply, &QNetworkReply::finished, reply, resume);
        (*connections)[2] = QObject::connect(reply, &QObject::destroyed, reply, resume);
    }

    void await_resume() const noexcept { }

private:
    QPointer<QNetworkReply> m_reply;
};

// The name of a status as clients commonly spell it, or its number when it has none.
QString statusName(int status)
{
    struct Name
    {
        int status;
        const char* name;
    };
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

// Deletes the reply once the download is over, unless its client already took it down.
struct ReplyGuard
{
    QPointer<QNetworkReply> reply;
    ~ReplyGuard()
    {
        if (reply)
            reply->deleteLater();
    }
};

DownloadError canceledError()
{
    return DownloadError(DownloadError::Kind::Canceled, QStringLiteral("Download was canceled"));
}

bool canceled(const std::stop_token& token, const QNetworkReply* reply)
{
    return token.stop_requested() || !reply || reply->error() == QNetworkReply::OperationCanceledError;
}

} // namespace

HttpClientDownloadWithProgress::HttpClientDownloadWithProgress(
    const QString& downloadUrl, const QString& destinationFilePath, std::unique_ptr<QNetworkAccessManager> client)
    : m_downloadUrl(downloadUrl)
    , m_destinationFilePath(destinationFilePath)
{
    if (downloadUrl.isEmpty())
        throw std::invalid_argument("downloadUrl");
    if (destinationFilePath.isEmpty())
        throw std::invalid_argument("destinationFilePath");
    if (!client)
        client = std::make_unique<QNetworkAccessManager>();
    m_client = client.release();
    m_client->setParent(this);
}

HttpClientDownloadWithProgress::~HttpClientDownloadWithProgress()
{
    Dispose();
}

void HttpClientDownloadWithProgress::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_reply)
        m_reply->abort();
    if (m_client)
        m_client->deleteLater();
    m_client = nullptr;
}

QCoro::Task<void> HttpClientDownloadWithProgress::StartDownloadAsync(std::stop_token token)
{
    const QString url = m_downloadUrl;
    try {
        if (token.stop_requested() || m_disposed || !m_client)
            throw canceledError();
        const QUrl target = QUrl::fromUserInput(url);
        const QString scheme = target.scheme().toLower();
        // Only web links: a text must never make the client read local files or resources.
        if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw DownloadError(DownloadError::Kind::RequestFailed, QStringLiteral("Not a web link"),
                DownloadError::Cause::Network, QStringLiteral("Not a web link"));

        QNetworkRequest request(target);
        request.setTransferTimeout(timeoutMilliseconds);
        QNetworkReply* reply = m_client->get(request);
        const ReplyGuard guard { reply };
        m_reply = reply;
        // The token may be stopped from any thread; the reply is aborted on its own thread. The
        // callback is unregistered before the guard releases the reply.
        const std::stop_callback onStop(token, [reply] {
            QMetaObject::invokeMethod(
                reply, [reply] { reply->abort(); }, Qt::QueuedConnection);
        });
        co_await DownloadFileFromHttpResponseMessage(reply, token);
    } catch (const DownloadError& error) {
        if (error.kind() == DownloadError::Kind::Canceled)
            throw;
        qCDebug(lcFiles) << "download of" << url << "failed:" << error.message();
        throw DownloadError(DownloadError::Kind::RequestFailed,
            QStringLiteral("Failed to download file from ") + url + QStringLiteral(": ") + error.causeMessage(),
            error.cause(), error.causeMessage(), error.statusCode());
    }
}

QCoro::Task<void> HttpClientDownloadWithProgress::DownloadFileFromHttpResponseMessage(
    QNetworkReply* response, std::stop_token token)
{
    QPointer<QNetworkReply> reply = response;
    // The headers are in once the first body bytes arrive or the reply ends.
    co_await ReplyActivity(reply);
    if (canceled(token, reply))
        throw canceledError();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statusAttribute.isValid()) {
        const int status = statusAttribute.toInt();
        if (status == 404) {
            const QString message
                = QStringLiteral("The requested file at ") + m_downloadUrl + QStringLiteral(" was not found.");
            throw DownloadError(
                DownloadError::Kind::RequestFailed, message, DownloadError::Cause::NotFound, message, 404);
        }
        if (status < 200 || status > 299) {
            const QString message = QStringLiteral("Download failed with status code ") + statusName(status)
                + QStringLiteral(": ") + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            throw DownloadError(
                DownloadError::Kind::RequestFailed, message, DownloadError::Cause::HttpStatus, message, status);
        }
    } else if (reply->error() != QNetworkReply::NoError) {
        throw DownloadError(DownloadError::Kind::RequestFailed, reply->errorString(), DownloadError::Cause::Network,
            reply->errorString());
    }

    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    std::optional<qint64> totalFileSize;
    if (length.isValid())
        totalFileSize = length.toLongLong();
    co_await ProcessContentStream(totalFileSize, reply, token);
}

QCoro::Task<void> HttpClientDownloadWithProgress::ProcessContentStream(
    std::optional<qint64> totalFileSize, QNetworkReply* body, std::stop_token token)
{
    QPointer<QNetworkReply> reply = body;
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
        if (!reply)
            break;
        if (reply->bytesAvailable() == 0) {
            if (reply->isFinished())
                break;
            co_await ReplyActivity(reply);
            continue;
        }
        const QByteArray chunk = reply->read(bufferSize);
        if (file.write(chunk) != chunk.size())
            throw fileError(file.errorString());
        written += chunk.size();
        std::optional<double> percentage;
        if (totalFileSize && *totalFileSize > 0)
            percentage = double(written) / double(*totalFileSize) * 100.0;
        Q_EMIT ProgressChanged(totalFileSize, written, percentage);
        if (token.stop_requested())
            break;
    }

    if (canceled(token, reply)) {
        file.cancelWriting();
        throw canceledError();
    }
    if (reply->error() != QNetworkReply::NoError) {
        file.cancelWriting();
        throw DownloadError(DownloadError::Kind::RequestFailed, reply->errorString(), DownloadError::Cause::Network,
            reply->errorString());
    }
    if (!file.commit())
        throw fileError(file.errorString());
}

} // namespace mervane::core
