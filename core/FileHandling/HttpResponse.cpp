/*
 * Runs one GET from connecting to the final result, driven by socket signals. Arriving bytes go
 * through pump into the parser, which appends the decoded body to m_body, and read takes them out
 * from there. A redirect starts again in the same object with a new socket and parser. Each ending
 * passes through finish, which keeps the first outcome, and scheduleNotify tells the receiver
 * later from a posted event.
 */
#include "core/FileHandling/HttpResponse.h"

#include "core/FileHandling/FilesLog.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace mervane::core {

namespace {

// What the parser may take before the headers are complete; the header limit still applies.
constexpr qint64 headerReadBytes = 16 * 1024;

// Compares exactly, so callers lower-case the scheme first.
bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Builds the request from path and query alone, so a fragment or user name in the link is not
// sent. The fully encoded parts are plain ASCII, which makes toLatin1 lossless.
QByteArray requestFor(const QUrl& url, bool tls)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 address without brackets, but in the Host field its colons would be
    // mistaken for the port separator.
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port();
    // The scheme's default port is left out: over TLS 443 adds nothing, while 8443 adds ":8443".
    if (port != -1 && port != (tls ? 443 : 80))
        host += ':' + QByteArray::number(port);
    // No compression: the bytes written must be the image's own.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host
        + "\r\nUser-Agent: Mervane\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

} // namespace

HttpResponse::HttpResponse(const QUrl& url, const HttpRequestOptions& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
{
    m_inactivity.setSingleShot(true);
    m_inactivity.setInterval(m_options.inactivityTimeout);
    connect(&m_inactivity, &QTimer::timeout, this, [this] {
        closeSocket();
        finish(Error::TimedOut, QStringLiteral("The server sent nothing for too long"));
    });
    // This may finish at once for a bad link. The signals are posted, so the creator can still
    // connect to them after construction.
    start(url);
}

HttpResponse::~HttpResponse()
{
    closeSocket();
}

bool HttpResponse::headersComplete() const
{
    // Stays false while a redirect's headers are handled, so readers see the headers of the
    // response that is kept.
    return m_headersAnnounced;
}

QString HttpResponse::reasonPhrase() const
{
    return m_parser ? QString::fromLatin1(m_parser->reasonPhrase()) : QString();
}

std::optional<qint64> HttpResponse::contentLength() const
{
    return m_parser ? m_parser->contentLength() : std::nullopt;
}

std::optional<QByteArray> HttpResponse::header(QByteArrayView name) const
{
    return m_parser && m_headersAnnounced ? m_parser->header(name) : std::nullopt;
}

// Serves the first link and each redirect. Parser, body and end mark begin afresh, but m_redirects
// carries on, so its limit covers the whole chain.
void HttpResponse::start(const QUrl& url)
{
    m_url = url;
    m_parser = std::make_unique<HttpResponseParser>(m_options.maxHeaderBytes);
    m_body.clear();
    m_streamEnded = false;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !isWebScheme(scheme)) {
        finish(Error::Network, QStringLiteral("Not a web link"));
        return;
    }
    const bool tls = scheme == QLatin1String("https");
    if (tls && !QSslSocket::supportsSsl()) {
        finish(Error::Network, QStringLiteral("Secure connections are not available"));
        return;
    }
    QTcpSocket* socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
    // The socket stops reading from the network while this much waits in it.
    socket->setReadBufferSize(m_options.readBufferBytes);
    m_socket = socket;
    connect(socket, &QTcpSocket::readyRead, this, &HttpResponse::pump);
    // Bytes may still wait in the socket when the connection ends, so the end is only marked here
    // and pump decides when it takes effect.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        m_streamEnded = true;
        pump();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        // With "Connection: close" the server's closing is the expected end, not a failure by
        // itself; endOfStream asks the parser whether the response was complete.
        if (error == QAbstractSocket::RemoteHostClosedError) {
            m_streamEnded = true;
            pump();
            return;
        }
        const QString message = socket->errorString();
        closeSocket();
        finish(Error::Network, message);
    });
    const QByteArray request = requestFor(url, tls);
    const auto send = [socket, request] { socket->write(request); };
    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(socket);
        // Sent on encrypted, not on connected, so the request leaves only after the TLS handshake.
        connect(ssl, &QSslSocket::encrypted, this, send);
        ssl->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    } else {
        connect(socket, &QTcpSocket::connected, this, send);
        socket->connectToHost(url.host(), quint16(url.port(80)));
    }
    // Started before a byte arrives, so the time-out also covers connecting.
    m_inactivity.start();
}

void HttpResponse::pump()
{
    // m_pumping keeps a socket signal raised during a read from entering the loop a second time.
    if (m_pumping || m_finished || !m_parser)
        return;
    m_pumping = true;
    bool announce = false;
    const qint64 before = m_body.size();
    while (m_socket && !m_finished) {
        // Once the headers are in, a read takes no more than the free space: with a limit of 100
        // and 60 unread, 40. At zero the rest stays in the socket until read makes room.
        const qint64 room = m_headersAnnounced ? m_options.readBufferBytes - m_body.size() : headerReadBytes;
        if (room <= 0)
            break;
        const QByteArray data = m_socket->read(room);
        if (data.isEmpty())
            break;
        m_inactivity.start();
        const bool hadHeaders = m_parser->headersComplete();
        const qint64 bodyBefore = m_body.size();
        m_parser->feed(data, m_body);
        m_bodyReceived += m_body.size() - bodyBefore;
        if (m_parser->hasFailed()) {
            closeSocket();
            finish(Error::Network, m_parser->errorString());
            break;
        }
        if (!hadHeaders && m_parser->headersComplete()) {
            // On true, start has already replaced socket and parser, or the exchange has finished,
            // so nothing below may run. m_pumping must be cleared first, or the new socket's data
            // would never be pumped.
            if (followRedirect()) {
                m_pumping = false;
                return;
            }
            m_headersAnnounced = true;
            announce = true;
        }
        if (m_parser->isDone()) {
            closeSocket();
            finish(Error::None);
        }
    }
    m_pumping = false;
    // The end waits until the socket is drained; otherwise a full m_body would cost the bytes
    // still behind it.
    if (!m_finished && m_streamEnded && (!m_socket || m_socket->bytesAvailable() == 0))
        endOfStream();
    if (announce || m_body.size() > before)
        scheduleNotify();
}

void HttpResponse::scheduleNotify()
{
    // Calls made before the event runs share one notification.
    if (m_notifyPending)
        return;
    m_notifyPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before emitting, so that a slot that causes new data or an abort gets
            // another event.
            m_notifyPending = false;
            const bool announceFinish = m_finished && !m_finishAnnounced;
            m_finishAnnounced = m_finishAnnounced || announceFinish;
            // A slot of readyRead may delete this object, so it is checked before finished is
            // emitted.
            const QPointer<HttpResponse> self(this);
            Q_EMIT readyRead();
            if (announceFinish && self)
                Q_EMIT finished();
        },
        Qt::QueuedConnection);
}

// False means the response is read as it stands, even a 302 without a Location. True means it is
// dealt with: either the next link has started or the exchange has failed.
bool HttpResponse::followRedirect()
{
    const int status = m_parser->status();
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    const std::optional<QByteArray> location = m_parser->header("Location");
    if (!redirect || !location || location->isEmpty())
        return false;
    closeSocket();
    // Location may be relative: "c.png" against the path /a/b.png gives /a/c.png.
    const QUrl next = m_url.resolved(QUrl::fromEncoded(*location));
    // With a limit of 3, the fourth redirect fails.
    if (++m_redirects > m_options.maxRedirects) {
        finish(Error::Network, QStringLiteral("Too many redirects"));
        return true;
    }
    // Never to another kind of link, and never from a secure connection to a plain one.
    const QString scheme = next.scheme().toLower();
    if (!isWebScheme(scheme)
        || (m_url.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"))) {
        finish(Error::Network, QStringLiteral("Refused redirect to ") + next.toDisplayString(QUrl::RemoveUserInfo));
        return true;
    }
    qCDebug(lcFiles) << "following the redirect to" << next.toDisplayString(QUrl::RemoveUserInfo);
    start(next);
    return true;
}

void HttpResponse::endOfStream()
{
    closeSocket();
    if (m_parser->finishAtEndOfStream())
        finish(Error::None);
    else
        finish(Error::Network, m_parser->errorString());
}

// The socket does not signal again for bytes it already holds, so pump is posted here to fetch
// them; without that a transfer paused by a full m_body could stand still.
QByteArray HttpResponse::read(qint64 maxBytes)
{
    const QByteArray chunk = m_body.left(maxBytes);
    m_body.remove(0, chunk.size());
    // Room again: take in what the socket holds, after the reader is done with this chunk.
    if (m_socket && (m_socket->bytesAvailable() > 0 || m_streamEnded))
        QMetaObject::invokeMethod(this, &HttpResponse::pump, Qt::QueuedConnection);
    return chunk;
}

void HttpResponse::abort()
{
    if (m_finished)
        return;
    // Unlike the other endings, this one drops the unread body.
    closeSocket();
    m_body.clear();
    finish(Error::Canceled, QStringLiteral("Operation canceled"));
}

void HttpResponse::finish(Error error, const QString& errorString)
{
    if (m_finished)
        return;
    m_finished = true;
    m_error = error;
    m_errorString = errorString;
    m_inactivity.stop();
    scheduleNotify();
}

void HttpResponse::closeSocket()
{
    m_inactivity.stop();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    // Cleared and disconnected before abort, whose disconnected signal would otherwise reach pump
    // as an end of stream. deleteLater is needed because this can run inside one of the socket's
    // own signals.
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

} // namespace mervane::core
