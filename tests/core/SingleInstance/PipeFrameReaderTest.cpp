#include "core/SingleInstance/PipeFrameReader.h"
#include "core/SingleInstance/PipeProtocol.h"

#include <gtest/gtest.h>

using namespace mervane::core;

namespace {

// Feeds the bytes in pieces of `piece` bytes (all at once when 0).
PipeFrameReader read(const QByteArray& bytes, qsizetype piece = 0, qsizetype maxBytes = 64)
{
    PipeFrameReader reader(maxBytes);
    if (piece <= 0) {
        reader.append(bytes);
    } else {
        for (qsizetype i = 0; i < bytes.size(); i += piece)
            reader.append(QByteArrayView(bytes).sliced(i, std::min(piece, bytes.size() - i)));
    }
    return reader;
}

} // namespace

TEST(PipeFrameReaderTest, AnyBytesOfAnArgumentArriveExactlyInAnyPieces)
{
    const QByteArray arguments[] = {
        QByteArray("/home/u/Bilder/\xc3\x89t\xc3\xa9 2023/\xc3\x9f.jpg"),
        QByteArray("pic\nhttp://127.0.0.1:8000/x.png"), // a line break is part of the name
        QByteArray("line1\r\nline2.jpg"),
        QByteArray("b\xff.jpg"), // not UTF-8
        QByteArray("nul\0inside", 10), QByteArray(64, 'x'), // exactly the limit
    };
    for (const QByteArray& argument : arguments) {
        for (const qsizetype piece : { 0, 1, 3, 5 }) {
            const PipeFrameReader reader = read(PipeProtocol::encode(argument), piece);
            EXPECT_TRUE(reader.isComplete()) << argument.toStdString() << " in pieces of " << piece;
            EXPECT_FALSE(reader.isBroken());
            EXPECT_EQ(reader.argument(), argument);
        }
    }
}

TEST(PipeFrameReaderTest, IncompleteOversizedAndOverlongFramesAreNotTaken)
{
    const QByteArray frame = PipeProtocol::encode("/a.png");
    EXPECT_FALSE(read(frame.chopped(1)).isComplete());
    EXPECT_FALSE(read(frame.left(3)).isComplete());
    EXPECT_FALSE(read(frame.chopped(1)).isBroken());

    const PipeFrameReader oversized = read(PipeProtocol::encode(QByteArray(65, 'x')));
    EXPECT_TRUE(oversized.isBroken());
    EXPECT_FALSE(oversized.isComplete());
    // A length that does not fit in memory is refused before anything is kept.
    EXPECT_TRUE(read(QByteArray("\xff\xff\xff\xff")).isBroken());

    // Anything after the frame breaks it: one argument per connection.
    for (const qsizetype piece : { 0, 1 }) {
        const PipeFrameReader trailing = read(frame + "/b.png", piece);
        EXPECT_TRUE(trailing.isBroken()) << piece;
    }
    // An empty argument is a complete frame (it names nothing).
    const PipeFrameReader empty = read(PipeProtocol::encode(QByteArray()));
    EXPECT_TRUE(empty.isComplete());
    EXPECT_TRUE(empty.argument().isEmpty());
}

TEST(PipeProtocolTest, TheAssociationRequestIsRefusedInAnyCase)
{
    EXPECT_TRUE(PipeProtocol::isRefusedArgument("associate:/tmp/r.json"));
    EXPECT_TRUE(PipeProtocol::isRefusedArgument("  ASSOCIATE:x"));
    EXPECT_FALSE(PipeProtocol::isRefusedArgument("/home/u/associate:x.png"));
    EXPECT_EQ(PipeProtocol::encode("ab"),
        QByteArray("\0\0\0\x02"
                   "ab",
            6));
}
