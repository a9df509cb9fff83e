#include "core/FileHandling/HttpResponseParser.h"

#include <algorithm>
#include <cstring>

namespace mervane::core {

namespace {

// More hexadecimal digits than this cannot be a chunk of any download.
constexpr int maxChunkSizeDigits = 15;

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

HttpResponseParser::HttpResponseParser(qint64 maxHeaderBytes)
    : m_maxHeaderBytes(maxHeaderBytes)
{ }

std::optional<QByteArray> HttpResponseParser::header(QByteArrayView name) const
{
    for (auto it = m_headers.crbegin(); it != m_headers.crend(); ++it) {
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return it->second;
    }
    return std::nullopt;
}

void HttpResponseParser::fail(const QString& error)
{
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    m_error = error;
}

bool HttpResponseParser::takeLine(QByteArrayView data, qsizetype& at, QByteArray& line, qint64 maxLineBytes)
{
    const char* start = data.data() + at;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', size_t(data.size() - at)));
    const qsizetype length = newline ? newline - start + 1 : data.size() - at;
    if (m_line.size() + length > maxLineBytes) {
        fail(m_state == State::Body
                ? QStringLiteral("The response's chunk framing is malformed")
                : QStringLiteral("The response's header is larger than %1 bytes").arg(m_maxHeaderBytes));
        return false;
    }
    m_line.append(start, length);
    at += length;
    if (!newline)
        return false;
    // The whole line counts, however many pieces it came in.
    m_takenLineBytes = m_line.size();
    line = m_line;
    m_line.clear();
    line.chop(line.endsWith("\r\n") ? 2 : 1);
    return true;
}

void HttpResponseParser::statusLine(const QByteArray& line)
{
    // "HTTP/1.1 200 OK"; the reason phrase may be empty or absent.
    const qsizetype firstSpace = line.indexOf(' ');
    const QByteArray code = firstSpace < 0 ? QByteArray() : line.mid(firstSpace + 1, 3);
    if (!line.startsWith("HTTP/") || code.size() != 3 || !isDigits(code)
        || (line.size() > firstSpace + 4 && line[firstSpace + 4] != ' ')) {
        fail(QStringLiteral("The server's answer is no HTTP response"));
        return;
    }
    m_status = code.toInt();
    m_reason = line.mid(firstSpace + 5);
    m_state = State::Headers;
}

void HttpResponseParser::headerLine(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
    // Continuation lines are obsolete; white space in a name makes a response ambiguous.
    if (name.isEmpty() || name.contains(' ') || name.contains('\t')) {
        fail(QStringLiteral("The response has a malformed header field"));
        return;
    }
    m_headers.append({ name, line.mid(colon + 1).trimmed() });
}

void HttpResponseParser::startBody()
{
    m_state = State::Body;
    if ((m_status >= 100 && m_status < 200) || m_status == 204 || m_status == 304) {
        m_state = State::Done;
        return;
    }
    QList<QByteArray> codings;
    QList<QByteArray> lengths;
    for (const auto& [name, value] : std::as_const(m_headers)) {
        const bool coding = name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0;
        const bool length = name.compare("Content-Length", Qt::CaseInsensitive) == 0;
        if (!coding && !length)
            continue;
        for (const QByteArray& item : value.split(','))
            (coding ? codings : lengths).append(item.trimmed().toLower());
    }
    if (!codings.isEmpty()) {
        // Only "chunked" is asked for; other codings would hand compressed bytes on as the image.
        if (codings != QList<QByteArray> { "chunked" }) {
            fail(QStringLiteral("The response uses an unsupported transfer coding"));
            return;
        }
        m_framing = Framing::Chunked;
        return;
    }
    if (!lengths.isEmpty()) {
        const bool agree
            = std::all_of(lengths.begin(), lengths.end(), [&](const QByteArray& l) { return l == lengths.first(); });
        bool ok = agree && isDigits(lengths.first()) && lengths.first().size() <= 18;
        const qint64 length = ok ? lengths.first().toLongLong(&ok) : 0;
        if (!ok) {
            fail(QStringLiteral("The response has an invalid Content-Length"));
            return;
        }
        m_framing = Framing::Length;
        m_contentLength = length;
        m_remaining = length;
        if (length == 0)
            m_state = State::Done;
        return;
    }
    m_framing = Framing::UntilClose;
}

qsizetype HttpResponseParser::feed(QByteArrayView data, QByteArray& body)
{
    qsizetype at = 0;
    while (at < data.size()) {
        if (m_state == State::Body) {
            at += feedBody(data.sliced(at), body);
            continue;
        }
        if (m_state == State::Done || m_state == State::Failed)
            return at;
        QByteArray line;
        if (!takeLine(data, at, line, m_maxHeaderBytes - m_headerBytes))
            continue; // incomplete (all of data taken) or failed (the loop ends above)
        m_headerBytes += m_takenLineBytes;
        if (m_state == State::StatusLine) {
            statusLine(line);
        } else if (!line.isEmpty()) {
            headerLine(line);
        } else if (m_status >= 100 && m_status < 200 && m_status != 101) {
            // An interim response: the real one follows.
            m_headers.clear();
            m_state = State::StatusLine;
        } else {
            startBody();
        }
    }
    return at;
}

qsizetype HttpResponseParser::feedBody(QByteArrayView data, QByteArray& body)
{
    switch (m_framing) {
    case Framing::Length: {
        const qsizetype taken = qsizetype(std::min<qint64>(m_remaining, data.size()));
        body.append(data.data(), taken);
        m_remaining -= taken;
        if (m_remaining == 0)
            m_state = State::Done;
        return taken;
    }
    case Framing::UntilClose:
        body.append(data.data(), data.size());
        return data.size();
    case Framing::Chunked:
        return feedChunked(data, body);
    case Framing::None:
        break;
    }
    m_state = State::Done;
    return 0;
}

qsizetype HttpResponseParser::feedChunked(QByteArrayView data, QByteArray& body)
{
    qsizetype at = 0;
    while (at < data.size() && m_state == State::Body) {
        QByteArray line;
        switch (m_chunkState) {
        case ChunkState::Size: {
            if (!takeLine(data, at, line, m_maxHeaderBytes))
                break;
            const qsizetype extension = line.indexOf(';');
            const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
            bool ok = !digits.isEmpty() && digits.size() <= maxChunkSizeDigits;
            const qint64 size = ok ? digits.toLongLong(&ok, 16) : 0;
            if (!ok || size < 0) {
                fail(QStringLiteral("The response's chunk framing is malformed"));
                break;
            }
            m_remaining = size;
            m_chunkState = size == 0 ? ChunkState::Trailer : ChunkState::Data;
            break;
        }
        case ChunkState::Data: {
            const qsizetype taken = qsizetype(std::min<qint64>(m_remaining, data.size() - at));
            body.append(data.data() + at, taken);
            at += taken;
            m_remaining -= taken;
            if (m_remaining == 0)
                m_chunkState = ChunkState::DataEnd;
            break;
        }
        case ChunkState::DataEnd:
            // Only the line end may follow a chunk's data.
            if (takeLine(data, at, line, 2)) {
                if (line.isEmpty())
                    m_chunkState = ChunkState::Size;
                else
                    fail(QStringLiteral("The response's chunk framing is malformed"));
            }
            break;
        case ChunkState::Trailer: {
            if (!takeLine(data, at, line, m_maxHeaderBytes - m_headerBytes))
                break;
            m_headerBytes += m_takenLineBytes;
            if (line.isEmpty())
                m_state = State::Done;
            break;
        }
        }
    }
    return at;
}

bool HttpResponseParser::finishAtEndOfStream()
{
    if (m_state == State::Body && m_framing == Framing::UntilClose)
        m_state = State::Done;
    if (m_state == State::Done)
        return true;
    fail(QStringLiteral("The connection closed before the whole response arrived"));
    return false;
}

} // namespace mervane::core
