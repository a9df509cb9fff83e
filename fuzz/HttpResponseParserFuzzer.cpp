// libFuzzer target for HttpResponseParser: the response is fed whole, then again in pieces whose
// sizes the first input byte chooses; both readings must agree on every outcome (status, headers
// complete, done or failed, body), and the body can never hold more bytes than the input.
#include "core/FileHandling/HttpResponseParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using mervane::core::HttpResponseParser;

namespace {

// A small header limit, so that the limit's edges are reached by short inputs.
constexpr qint64 maxHeaderBytes = 512;

struct Reading
{
    int status = 0;
    bool headersComplete = false;
    bool done = false;
    bool failed = false;
    QByteArray body;
    std::optional<qint64> length;
    std::optional<QByteArray> encoding;
};

Reading read(QByteArrayView input, qsizetype piece, bool endOfStream)
{
    HttpResponseParser parser(maxHeaderBytes);
    Reading result;
    qsizetype at = 0;
    while (at < input.size() && !parser.isDone() && !parser.hasFailed()) {
        const QByteArrayView part = input.sliced(at, std::min(piece, input.size() - at));
        const qsizetype consumed = parser.feed(part, result.body);
        if (consumed < 0 || consumed > part.size())
            std::abort();
        // Only an ending (done or failed) leaves bytes of a piece unread.
        if (consumed < part.size() && !parser.isDone() && !parser.hasFailed())
            std::abort();
        at += part.size();
    }
    if (endOfStream && !parser.isDone() && !parser.hasFailed())
        parser.finishAtEndOfStream();
    result.status = parser.status();
    result.headersComplete = parser.headersComplete();
    result.done = parser.isDone();
    result.failed = parser.hasFailed();
    result.length = parser.contentLength();
    result.encoding = parser.header("Content-Encoding");
    if (result.body.size() > input.size() || (result.done && result.failed))
        std::abort();
    if (result.failed && parser.errorString().isEmpty())
        std::abort();
    return result;
}

bool same(const Reading& a, const Reading& b)
{
    return a.status == b.status && a.headersComplete == b.headersComplete && a.done == b.done && a.failed == b.failed
        && a.body == b.body && a.length == b.length && a.encoding == b.encoding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 17;
    const QByteArrayView input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    for (const bool endOfStream : { false, true }) {
        const Reading whole = read(input, input.size() + 1, endOfStream);
        const Reading pieces = read(input, piece, endOfStream);
        if (!same(whole, pieces))
            std::abort();
    }
    return 0;
}
