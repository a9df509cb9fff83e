/*
 * Checks that an HTTP response is read the same way however the network cuts it up. The parse()
 * helper feeds a response to a fresh parser in pieces, optionally signals the end of the stream,
 * and returns the parser's final state with the body it collected. The tests run tables of good
 * and bad responses through it at several piece sizes, then look at responses that stop early or
 * have no body.
 */
#include "core/FileHandling/HttpResponseParser.h"

#include <gtest/gtest.h>

using mervane::core::HttpResponseParser;

namespace {

// Holds a copy of the parser's state, because the parser itself is gone once parse() returns.
struct Outcome
{
    bool headers = false;
    bool done = false;
    bool failed = false;
    QString error;
    int status = 0;
    // Stays empty when the response states no length, which differs from a stated length of 0.
    std::optional<qint64> length;
    QByteArray body;
};

// Feeds the response in pieces of `step` bytes (0: all at once), then ends the stream when asked.
Outcome parse(const QByteArray& response, qsizetype step = 0, bool endStream = false, qint64 maxHeader = 1024)
{
    HttpResponseParser parser(maxHeader);
    Outcome outcome;
    // A step of 0 makes the first piece the whole response. With a step of 7, a response of 20
    // bytes goes in as 7, 7 and 6.
    const qsizetype size = step > 0 ? step : response.size();
    // Stops as soon as the parser is done or has failed, so no further piece reaches a finished
    // parser.
    for (qsizetype at = 0; at < response.size() && !parser.isDone() && !parser.hasFailed(); at += size)
        parser.feed(QByteArrayView(response).sliced(at, std::min(size, response.size() - at)), outcome.body);
    // Skipped after a failure, so the reported error is the one the bytes caused.
    if (endStream && !parser.hasFailed())
        parser.finishAtEndOfStream();
    outcome.headers = parser.headersComplete();
    outcome.done = parser.isDone();
    outcome.failed = parser.hasFailed();
    outcome.error = parser.errorString();
    outcome.status = parser.status();
    outcome.length = parser.contentLength();
    return outcome;
}

TEST(HttpResponseParser, BodiesFramedEveryWayReadTheSameInAnyPieces)
{
    // Only the response with neither a length nor chunks needs endStream, as closing is its only
    // end mark. In the chunked one, "5" and "6" give the sizes of "hello" and " world", "0" ends
    // the body, and neither the ";x=y" extension nor the trailer "T: 1" may reach it.
    struct Case
    {
        const char* name;
        QByteArray response;
        bool endStream;
        std::optional<qint64> length;
    } const cases[] = {
        { "length", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello world", false, 11 },
        { "length, bare line ends", "HTTP/1.0 200 OK\nContent-Length: 11\n\nhello world", false, 11 },
        { "chunked",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nT: 1\r\n\r\n",
            false, std::nullopt },
        { "until the end", "HTTP/1.1 200 OK\r\n\r\nhello world", true, std::nullopt },
        { "after an interim answer",
            "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello world", false, 11 },
        { "repeated equal lengths",
            "HTTP/1.1 200 OK\r\nContent-Length: 11, 11\r\ncontent-length: 11\r\n\r\nhello world", false, 11 },
    };
    for (const Case& c : cases) {
        // One byte at a time splits each line end and number between two calls; 7 makes cuts at
        // uneven places.
        for (const qsizetype step : { qsizetype(0), qsizetype(1), qsizetype(7) }) {
            const Outcome outcome = parse(c.response, step, c.endStream);
            EXPECT_TRUE(outcome.done) << c.name << " step " << step << ": " << qPrintable(outcome.error);
            // Also holds after the interim answer: the final 200 has to replace the 100.
            EXPECT_EQ(outcome.status, 200) << c.name;
            EXPECT_EQ(outcome.body, QByteArray("hello world")) << c.name << " step " << step;
            EXPECT_EQ(outcome.length, c.length) << c.name;
        }
    }
}

TEST(HttpResponseParser, MalformedAndOversizedResponsesFail)
{
    // Each error is a part of the expected message, so a response that fails for the wrong reason
    // is noticed. The endless header has lines of only 6 bytes, 6000 in all, so the limit must
    // count the sum and not single lines. The huge chunk size has 18 hex digits, 72 bits, more
    // than a 64-bit number holds.
    struct Case
    {
        const char* name;
        QByteArray response;
        const char* error;
    } const cases[] = {
        { "no HTTP", "SSH-2.0-OpenSSH\r\n\r\n", "no HTTP response" },
        { "no status code", "HTTP/1.1 OK\r\n\r\n", "no HTTP response" },
        { "header too large", "HTTP/1.1 200 OK\r\nX-Filler: " + QByteArray(2000, 'a') + "\r\n\r\n",
            "larger than 1024 bytes" },
        { "endless header lines", "HTTP/1.1 200 OK\r\n" + QByteArray("X: 1\r\n").repeated(1000),
            "larger than 1024 bytes" },
        { "conflicting lengths", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello",
            "invalid Content-Length" },
        { "negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", "invalid Content-Length" },
        { "compressed coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n",
            "unsupported transfer coding" },
        { "bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "chunk framing" },
        { "huge chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n",
            "chunk framing" },
        { "data past the chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", "chunk framing" },
        { "folded header", "HTTP/1.1 200 OK\r\nX: a\r\n b\r\n\r\n", "malformed header" },
        { "space in a name", "HTTP/1.1 200 OK\r\nContent-Length : 5\r\n\r\n", "malformed header" },
    };
    // In any pieces: a header that arrives a byte at a time counts in full towards the limit.
    for (const Case& c : cases) {
        for (const qsizetype step : { qsizetype(0), qsizetype(1), qsizetype(7) }) {
            // The end of the stream is not signalled, so the failure must come from the bytes
            // alone and not from a response cut short.
            const Outcome outcome = parse(c.response, step);
            EXPECT_TRUE(outcome.failed) << c.name << " step " << step;
            EXPECT_TRUE(outcome.error.contains(QLatin1String(c.error)))
                << c.name << " step " << step << ": " << qPrintable(outcome.error);
        }
    }
}

TEST(HttpResponseParser, AResponseCutShortFailsAtTheEndOfTheStream)
{
    // The cuts fall in three places: after 5 of 20 body bytes, after 3 of 5 chunk bytes, and
    // inside a header name.
    EXPECT_TRUE(parse("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nhello", 0, true).failed);
    EXPECT_TRUE(parse("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", 0, true).failed);
    EXPECT_TRUE(parse("HTTP/1.1 200 OK\r\nContent-", 0, true).failed);
    // A 204 has no body, so it must be done right after the header. Treated as a body without a
    // length, it would wait for the stream to end.
    const Outcome noBody = parse("HTTP/1.1 204 No Content\r\n\r\n");
    EXPECT_TRUE(noBody.done);
    EXPECT_TRUE(noBody.body.isEmpty());
    const Outcome empty = parse("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    EXPECT_TRUE(empty.done);
    // The length is present and 0, not missing.
    EXPECT_EQ(empty.length, 0);
}

} // namespace
