// Reads an HTTP/1.1 response from its bytes as they arrive: the status line, the header fields
// (bounded in size) and the body, framed by its length, by chunks, or by the end of the stream.
// Knows nothing of sockets, so that every framing and every malformed response can be tested alone.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace mervane::core {

class HttpResponseParser
{
public:
    // maxHeaderBytes bounds the status line, the header fields and a chunked body's trailer.
    explicit HttpResponseParser(qint64 maxHeaderBytes);

    // Consumes data; the body's bytes (without chunk framing) are appended to body. Returns the
    // bytes consumed: all of data, unless the response ended or failed within it.
    qsizetype feed(QByteArrayView data, QByteArray& body);
    // The stream ended: true when that completes the response (a body framed by the end of the
    // stream), else the response fails as cut short.
    bool finishAtEndOfStream();

    bool headersComplete() const { return m_state >= State::Body; }
    bool isDone() const { return m_state == State::Done; }
    bool hasFailed() const { return m_state == State::Failed; }
    QString errorString() const { return m_error; }

    int status() const { return m_status; }
    QByteArray reasonPhrase() const { return m_reason; }
    // The value of a header field, names compared without regard to case; the last one wins.
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The body's announced length; none for chunked bodies and bodies framed by the stream's end.
    std::optional<qint64> contentLength() const { return m_contentLength; }

private:
    enum class State { StatusLine, Headers, Body, Done, Failed };
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkState { Size, Data, DataEnd, Trailer };

    // Takes one line (without its line end) out of data; false when the line is not complete yet.
    bool takeLine(QByteArrayView data, qsizetype& at, QByteArray& line, qint64 maxLineBytes);
    void headerLine(const QByteArray& line);
    void statusLine(const QByteArray& line);
    void startBody();
    qsizetype feedBody(QByteArrayView data, QByteArray& body);
    qsizetype feedChunked(QByteArrayView data, QByteArray& body);
    void fail(const QString& error);

    qint64 m_maxHeaderBytes;
    qint64 m_headerBytes = 0;
    State m_state = State::StatusLine;
    QByteArray m_line;
    // The length of the line takeLine completed last, its line end included.
    qint64 m_takenLineBytes = 0;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    Framing m_framing = Framing::None;
    std::optional<qint64> m_contentLength;
    qint64 m_remaining = 0;
    ChunkState m_chunkState = ChunkState::Size;
    QString m_error;
};

} // namespace mervane::core
