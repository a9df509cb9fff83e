// One GET exchange of a download over HTTP/1.1, on a plain or TLS socket of its own.
//
// It connects, sends the request, reads the response with HttpResponseParser and follows
// redirects (never from https to http). Backpressure: it holds at most readBufferBytes of body
// that the reader has not taken, and the socket stops reading from the network while it is full,
// so a fast server cannot fill memory. abort() closes the connection at once. Its signals are
// emitted from posted events, never from within a socket's signal, so a receiver may release the
// response or its client (with deleteLater) from a slot. Used on the thread that created it,
// which needs an event loop.
#pragma once

#include "core/FileHandling/HttpResponseParser.h"
#include "core/Infrastructure/InputLimits.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QTcpSocket;

namespace mervane::core {

struct HttpRequestOptions
{
    qint64 readBufferBytes = InputLimits::DownloadReadBufferBytes;
    qint64 maxHeaderBytes = InputLimits::DownloadMaxHeaderBytes;
    int maxRedirects = InputLimits::DownloadMaxRedirects;
    // Without any byte received for this long, the exchange ends with TimedOut.
    std::chrono::milliseconds inactivityTimeout = InputLimits::DownloadInactivityTimeout;
};

class HttpResponse : public QObject
{
    Q_OBJECT
public:
    enum class Error {
        None,
        // abort() was called.
        Canceled,
        // Nothing arrived within the inactivity time-out.
        TimedOut,
        // The connection failed or broke off, or the server's answer is no valid response.
        Network,
    };

    // Starts at once. Only http and https links; any other fails with Network.
    HttpResponse(const QUrl& url, const HttpRequestOptions& options, QObject* parent = nullptr);
    ~HttpResponse() override;

    // The link of the response being read (after redirects).
    QUrl url() const { return m_url; }
    bool headersComplete() const;
    bool isFinished() const { return m_finished; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    int status() const { return m_parser ? m_parser->status() : 0; }
    QString reasonPhrase() const;
    std::optional<qint64> contentLength() const;
    // A header field of the response being read (names without regard to case); none before the
    // headers are complete.
    std::optional<QByteArray> header(QByteArrayView name) const;

    // Body bytes received (without framing), and those not read yet.
    qint64 bodyBytesReceived() const { return m_bodyReceived; }
    qint64 bytesAvailable() const { return m_body.size(); }
    QByteArray read(qint64 maxBytes);

    // Closes the connection; the exchange finishes with Canceled unless it has finished already.
    void abort();

Q_SIGNALS:
    // New body bytes can be read, the headers are complete, or the exchange finished.
    void readyRead();
    void finished();

private:
    void start(const QUrl& url);
    void pump();
    void headersArrived();
    bool followRedirect();
    void endOfStream();
    void finish(Error error, const QString& errorString = {});
    void closeSocket();
    // Emits readyRead (and finished, once) from a posted event.
    void scheduleNotify();

    HttpRequestOptions m_options;
    QUrl m_url;
    int m_redirects = 0;
    QPointer<QTcpSocket> m_socket;
    std::unique_ptr<HttpResponseParser> m_parser;
    bool m_headersAnnounced = false;
    bool m_streamEnded = false;
    bool m_finished = false;
    bool m_pumping = false;
    bool m_notifyPending = false;
    bool m_finishAnnounced = false;
    Error m_error = Error::None;
    QString m_errorString;
    QByteArray m_body;
    qint64 m_bodyReceived = 0;
    QTimer m_inactivity;
};

} // namespace mervane::core
