// The text chunks of a PNG, read without decoding it: every kind of chunk, and a cap on what a small
// file can unfold into.
#include "core/Exif/PngTextChunks.h"
#include "core/Exif/PngMetadataChunks.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <zlib.h>

using mervane::core::PngMetadataChunks;
using mervane::core::PngTextChunks;

namespace {

// Deflates at level 9 into a buffer of compressBound size, the worst case for this input, so the
// compress2 result is not looked at.
QByteArray packed(const QByteArray& text)
{
    uLongf size = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.constData()),
        uLong(text.size()), 9);
    // compress2 has overwritten size with the real length. Left untrimmed, the zero padding would
    // be stored in the chunk as well.
    out.truncate(qsizetype(size));
    return out;
}

QByteArray png(const QList<QByteArray>& chunks)
{
    QByteArray out = PngMetadataChunks::Signature;
    out += PngMetadataChunks::chunk("IHDR", QByteArray("\0\0\0\x01\0\0\0\x01\x08\0\0\0\0", 13));
    for (const QByteArray& chunk : chunks)
        out += chunk;
    // One row of a 1x1 picture, 8-bit grey: a filter byte and a sample, hence two zero bytes.
    out += PngMetadataChunks::chunk("IDAT", packed(QByteArray(2, '\0')));
    return out + PngMetadataChunks::chunk("IEND", {});
}

QList<std::pair<QString, QString>> read(const QByteArray& bytes)
{
    QBuffer device;
    device.setData(bytes);
    EXPECT_TRUE(device.open(QIODevice::ReadOnly));
    return PngTextChunks::read(device);
}

} // namespace

TEST(PngTextChunksTest, readsEveryKindOfTextChunkInFileOrder)
{
    // The lengths are given because the fields are split by zero bytes, at which a plain literal
    // would end. In iTXt the byte after the keyword's terminator is the packed flag: 0 for Author,
    // 1 for Note.
    const QList<std::pair<QString, QString>> texts = read(png({
        PngMetadataChunks::chunk("tEXt", QByteArray("Title\0plain", 11)),
        PngMetadataChunks::chunk("zTXt", QByteArray("Comment\0\0", 9) + packed("packed")),
        PngMetadataChunks::chunk("iTXt", QByteArray("Author\0\0\0en\0\0", 13) + QString("Zoë").toUtf8()),
        PngMetadataChunks::chunk("iTXt", QByteArray("Note\0\x01\0\0\0", 9) + packed("together")),
    }));
    const QList<std::pair<QString, QString>> expected { { "Title", "plain" }, { "Comment", "packed" },
        { "Author", QString("Zoë") }, { "Note", "together" } };
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(read("not a png").isEmpty());
}

// Packed chunks of a few hundred bytes each unfold to a megabyte: what they unfold to counts against
// the cap as much as what is stored.
TEST(PngTextChunksTest, packedTextsUnfoldNoFurtherThanTheCap)
{
    const QByteArray megabyte = packed(QByteArray(PngTextChunks::MaxTextBytes, 'a'));
    for (const char* type : { "zTXt", "iTXt" }) {
        SCOPED_TRACE(type);
        const QByteArray head
            = QByteArrayView(type) == "zTXt" ? QByteArray("k\0\0", 3) : QByteArray("k\0\x01\0\0\0", 6);
        QList<QByteArray> chunks;
        for (int i = 0; i < 8; ++i)
            chunks.append(PngMetadataChunks::chunk(type, head + megabyte));
        const QByteArray file = png(chunks);
        ASSERT_LT(file.size(), 16 * 1024);
        qint64 total = 0;
        const QList<std::pair<QString, QString>> texts = read(file);
        for (const auto& [keyword, text] : texts)
            total += text.size();
        // Counting characters is counting bytes here, as every text is made of the letter a.
        EXPECT_LE(total, PngTextChunks::MaxTextBytes);
        ASSERT_FALSE(texts.isEmpty());
        // The stored bytes are charged first and the text is cut to what remains, not dropped. For
        // zTXt that is the cap less 3 bytes of head and the packed length.
        EXPECT_EQ(texts.first().second.size(), PngTextChunks::MaxTextBytes - head.size() - megabyte.size());
    }
}
