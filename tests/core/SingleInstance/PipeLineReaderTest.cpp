/*
 * Feeds raw bytes to a PipeLineReader and checks which text lines come out, for different line
 * ends, encodings and damaged input, and when its limits stop it. readAll() drives the reader in
 * the order it needs: append() for each piece, finish() once, then lines(). Each framing case runs
 * whole, bytewise and in pairs, because the result must not depend on how the bytes were cut. The
 * last test covers which arguments PipeProtocol refuses.
 */
#include "core/SingleInstance/PipeLineReader.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/SingleInstance/PipeProtocol.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

QStringList readAll(const QByteArray& bytes, qsizetype chunk = 0)
{
    PipeLineReader reader(
        InputLimits::PipeLineMaxBytes, InputLimits::PipeConnectionMaxBytes, InputLimits::PipeConnectionMaxLines);
    if (chunk <= 0) {
        reader.append(bytes);
    } else {
        // mid() clamps at the end of the data, so the last piece may be shorter than chunk: 5
        // bytes in pairs arrive as 2, 2 and 1.
        for (qsizetype i = 0; i < bytes.size(); i += chunk)
            reader.append(bytes.mid(i, chunk));
    }
    // A last line without a line end, such as "/p/a.jpg", counts as ended only because finish()
    // says that no more bytes will come.
    reader.finish();
    return reader.lines();
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    // WriteBom puts the byte-order mark in front of the text; the reader has nothing else to tell
    // UTF-16 and UTF-32 from UTF-8.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

TEST(PipeLineReaderTest, Framing)
{
    const QString path = QStringLiteral("/home/u/Bilder/Été 2023/ß.jpg");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    };
    const Case cases[] {
        { "one line with CR LF", "/p/a.jpg\r\n", { QStringLiteral("/p/a.jpg") } },
        { "line feed only", "/p/a.jpg\n", { QStringLiteral("/p/a.jpg") } },
        { "carriage return only", "/p/a.jpg\r", { QStringLiteral("/p/a.jpg") } },
        { "no line end", "/p/a.jpg", { QStringLiteral("/p/a.jpg") } },
        { "a line break inside: two arguments", "a\nb", { QStringLiteral("a"), QStringLiteral("b") } },
        { "mixed line ends", "a\r\nb\rc\nd",
            { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") } },
        { "blank lines carry nothing", "\r\n\r\n  \r\na\r\n\n", { QStringLiteral("a") } },
        { "spaces inside stay", " a b \r\n", { QStringLiteral(" a b ") } },
        { "UTF-8 text", PipeProtocol::encode(path), { path } },
        { "UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + PipeProtocol::encode(path), { path } },
        { "UTF-16 chosen by its mark", encoded(QStringConverter::Utf16LE, path + QStringLiteral("\r\n")), { path } },
        { "UTF-16 big-endian", encoded(QStringConverter::Utf16BE, path + QStringLiteral("\nx")),
            { path, QStringLiteral("x") } },
        { "UTF-32", encoded(QStringConverter::Utf32LE, path), { path } },
        { "short text", "ab", { QStringLiteral("ab") } },
        { "invalid UTF-8 is dropped", "\xc3\x28\xa0\xa1/x.jpg\r\n/y.jpg\r\n", { QStringLiteral("/y.jpg") } },
        { "NUL inside is dropped", QByteArray("/a\0b.jpg\n/c.jpg", 15), { QStringLiteral("/c.jpg") } },
        { "nothing", "", {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readAll(c.bytes), c.expected) << c.name;
        // The same bytes arriving one at a time and in pairs.
        EXPECT_EQ(readAll(c.bytes, 1), c.expected) << c.name << " (bytewise)";
        // Two bytes are not enough to settle the encoding: the UTF-32 little-endian mark FF FE 00
        // 00 starts like the UTF-16 one, FF FE.
        EXPECT_EQ(readAll(c.bytes, 2), c.expected) << c.name << " (pairs)";
    }
}

TEST(PipeLineReaderTest, LimitsStopTheReading)
{
    {
        // The arguments are the most bytes per line, per connection and the most lines. The line
        // end does not count, so 8 characters pass and 9 fail before their line end arrives. An
        // overflowed reader stays closed, even to a lone line feed.
        PipeLineReader reader(8, 1000, 4);
        EXPECT_TRUE(reader.append("12345678\n"));
        EXPECT_FALSE(reader.append("123456789"));
        EXPECT_TRUE(reader.overflowed());
        EXPECT_FALSE(reader.append("\n"));
    }
    {
        // The third line is one too many, but the two taken before it remain readable.
        PipeLineReader reader(100, 1000, 2);
        EXPECT_TRUE(reader.append("a\nb\n"));
        EXPECT_FALSE(reader.append("c\n"));
        EXPECT_EQ(reader.lines(), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    }
    {
        // 6 bytes and then 6 more make 12, above the 10 allowed for the connection, though each
        // line is short and the line count is low.
        PipeLineReader reader(100, 10, 20);
        EXPECT_TRUE(reader.append("a\nb\nc\n"));
        EXPECT_FALSE(reader.append("dddddd"));
    }
    {
        // Ten megabytes of noise: the reading stops early.
        PipeLineReader reader(
            InputLimits::PipeLineMaxBytes, InputLimits::PipeConnectionMaxBytes, InputLimits::PipeConnectionMaxLines);
        QByteArray noise(64 * 1024, '\0');
        quint32 seed = 12345;
        bool accepted = true;
        qsizetype fed = 0;
        while (accepted && fed < 10 * 1024 * 1024) {
            for (char& c : noise) {
                // The fixed seed gives the same noise in each run. The unsigned arithmetic wraps
                // at 32 bits, and the top byte is taken because the low bits of such a generator
                // repeat quickly.
                seed = seed * 1664525u + 1013904223u;
                c = static_cast<char>(seed >> 24);
            }
            accepted = reader.append(noise);
            fed += noise.size();
        }
        EXPECT_FALSE(accepted);
        // fed also counts the block that was refused, hence one block of 64 KiB on top of the
        // limit.
        EXPECT_LE(fed, InputLimits::PipeConnectionMaxBytes + noise.size());
    }
}

TEST(PipeProtocolTest, EncodingAndRefusedArguments)
{
    EXPECT_EQ(PipeProtocol::encode(QStringLiteral("/p/é.jpg")), QByteArray("/p/\xC3\xA9.jpg\r\n"));
    EXPECT_TRUE(PipeProtocol::isRefusedArgument(QStringLiteral("associate:/tmp/r.json")));
    EXPECT_TRUE(PipeProtocol::isRefusedArgument(QStringLiteral("ASSOCIATE:/tmp/r.json")));
    EXPECT_TRUE(PipeProtocol::isRefusedArgument(QStringLiteral("  Associate:x")));
    // Without the colon it is an ordinary name, and the word further inside a path does not count
    // either.
    EXPECT_FALSE(PipeProtocol::isRefusedArgument(QStringLiteral("associate")));
    EXPECT_FALSE(PipeProtocol::isRefusedArgument(QStringLiteral("/p/associate:.jpg")));
    EXPECT_TRUE(
        PipeProtocol::serverPath().endsWith(QStringLiteral("/MervanePipe")) || PipeProtocol::serverPath().isEmpty());
}
