// Downloads one web link into one file through its own HTTP client, streaming the body through a
// fixed buffer and reporting progress after every chunk written. The body is bounded (DownloadLimits):
// the network layer holds at most a few chunks, a body beyond the size limit is refused (an
// announced one before reading), a transfer without real progress or too slow on average ends
// early, and the whole download has a deadline scaled to its announced length. Only the file's own
// bytes are saved: a body in a content coding (gzip, say) is refused.
#pragma once

#include "core/FileHandling/DownloadLimits.h"

#include "core/FileHandling/HttpClient.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

namespace mervane::core {

class HttpClientDownloadWithProgress : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 bufferSize = 81'920;
    static constexpr int timeoutMilliseconds = int(InputLimits::DownloadInactivityTimeout.count());

    // Throws std::invalid_argument naming "downloadUrl" or "destinationFilePath" when one is
    // empty. Without a client it makes its own; the client is owned either way.
    HttpClientDownloadWithProgress(
        const QString& downloadUrl, const QString& destinationFilePath, std::unique_ptr<HttpClient> client = nullptr);
    ~HttpClientDownloadWithProgress() override;

    // Downloads the link into the file; completes when the file is written and closed. The file
    // appears only once the whole body has arrived, replacing a file already there; on any failure
    // nothing is left at the destination. Throws DownloadError: kind Canceled when the token is
    // stopped (noticed within one chunk, or at once while waiting for data), else RequestFailed
    // with cause TooLarge, Stalled, TooSlow or TimeLimit for a breach of the limits and Encoded for
    // a compressed body. Keep this object alive until the
    // task has completed; run it on a thread with an event loop.
    QCoro::Task<void> StartDownloadAsync(std::stop_token token = {});

    // The limits of the next download; set before StartDownloadAsync.
    void setLimits(const DownloadLimits& limits) { m_limits = limits; }
    const DownloadLimits& limits() const { return m_limits; }

    // Releases the client (aborting a request still running) the first time; later calls do nothing.
    void Dispose();
    bool isDisposed() const { return m_disposed; }

    QString downloadUrl() const { return m_downloadUrl; }
    QString destinationFilePath() const { return m_destinationFilePath; }

Q_SIGNALS:
    // After every chunk written: the announced length (none when the server sends none), the bytes
    // written so far and their percentage of the length (none without a length).
    void ProgressChanged(
        std::optional<qint64> totalFileSize, qint64 totalBytesDownloaded, std::optional<double> progressPercentage);

private:
    // Fails unless the response's status is 200 to 299, then copies its body.
    QCoro::Task<void> DownloadFileFromHttpResponseMessage(HttpResponse* response, std::stop_token token);
    QCoro::Task<void> ProcessContentStream(
        std::optional<qint64> totalFileSize, HttpResponse* body, std::stop_token token);

    // Aborts the response when less than the minimum arrived within the last stall window.
    void checkProgress(HttpResponse* response);
    // Aborts the response when the body arrives too slowly on average or the deadline has passed.
    void checkPace(HttpResponse* response);
    // The error of a transfer that a limit ended, if one did.
    void throwIfLimitEnded() const;

    // Why a limit ended the transfer.
    enum class LimitBreach { None, Stalled, TooSlow, TimeLimit };

    QString m_downloadUrl;
    QString m_destinationFilePath;
    DownloadLimits m_limits;
    // Body bytes received at the start of the current stall window.
    qint64 m_receivedAtWindowStart = 0;
    LimitBreach m_breach = LimitBreach::None;
    qint64 m_breachReceived = 0;
    qint64 m_breachElapsed = 0;
    std::chrono::milliseconds m_breachDeadline {};
    QElapsedTimer m_started;
    QPointer<HttpClient> m_client;
    QPointer<HttpResponse> m_reply;
    bool m_disposed = false;
};

} // namespace mervane::core
