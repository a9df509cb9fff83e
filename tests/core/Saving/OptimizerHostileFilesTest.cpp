// Optimize image on crafted and damaged files: every length, offset and count a file gives is
// checked before it is used, the work a small file can multiply is bounded, and each such file is
// left exactly as it was, with a message that says why.
#include "core/Saving/Optimizers/FileOptimizer.h"
#include "core/Saving/Optimizers/JpegHuffmanOptimizer.h"
#include "core/Saving/Optimizers/JpegTrailer.h"
#include "core/Saving/Optimizers/PngRecompressor.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Saving/HostileOptimizerFiles.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/TestFolders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mervane::core;
using namespace mervane::test;

namespace optimizerhostile {

using namespace mervane::test::hostile;

struct Hostile
{
    const char* name;
    QByteArray bytes;
    FileOptimizeOutcome outcome;
};

// Comments that mention the primary item as a container directory would, with one '>' at their
// end: not one.
QByteArray commentsNamingThePrimary(qsizetype bytes)
{
    QByteArray segments;
    const QByteArray text = QByteArray("<Item:Semantic=\"Primary\"").repeated(2700);
    while (segments.size() < bytes)
        segments += jpegSegment(0xFE, segments.size() + text.size() + 4 < bytes ? text : text + '>');
    return jpegWith(gradientImage(320, 240), segments) + secondPicture();
}

QByteArray xmpSegment(const QByteArray& text)
{
    return jpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + text);
}

// A progressive picture whose scans come `times` over.
QByteArray repeatedScans(int times)
{
    const QByteArray jpeg = jpegBytes(gradientImage(64, 48), true);
    const qsizetype scans = jpeg.indexOf("\xFF\xDA");
    const QByteArray body = jpeg.mid(scans, jpeg.size() - 2 - scans);
    return jpeg.left(scans) + body.repeated(times) + jpeg.right(2);
}

// The picture's frame header saying it is `width` × `height`.
QByteArray claimingSize(QByteArray jpeg, quint16 width, quint16 height)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

TEST(OptimizerHostileFiles, CraftedFilesAreLeftAsTheyWereWithTheirReason)
{
    const Hostile cases[] = {
        // The index's entries said to lie 4 GiB on: the sum wrapped, and the first entry's length was
        // written 4 GiB past the file.
        { "entries-past-4gib.jpg", multiPictureEntriesAt(0xFFFFFFFCu, 16), FileOptimizeOutcome::LeftAlone },
        // 268 million entries, most of them past the segment.
        { "entries-wrap.jpg", multiPictureEntriesAt(0x14, 0xFFFFFFF0u), FileOptimizeOutcome::LeftAlone },
        // The directory itself past the segment.
        { "directory-past.jpg", multiPictureWith(0xFFFFFFF0u, QByteArray(16, '\0')), FileOptimizeOutcome::LeftAlone },
        // Rows whose bytes, 2^64 + 8192 of them, counted in 64 bits wrap to the 8192 that are there.
        { "rows-wrap.png", pngOfWrappingRows(2147467264u, 1073750016u, 8192), FileOptimizeOutcome::TooLarge },
        // The same with a side wider than the format allows.
        { "too-wide.png", pngOfWrappingRows(4289305625u, 537579555u, 2939), FileOptimizeOutcome::Damaged },
        // Scans that each cover the picture again in a few bytes.
        { "scans.jpg", repeatedScans(60), FileOptimizeOutcome::TooLarge },
        // A frame header far larger than the program shows, with the data of a small picture.
        { "huge-frame.jpg", claimingSize(encoded(gradientImage(320, 240), "jpg", 90), 30000, 30000),
            FileOptimizeOutcome::TooLarge },
        // An unclosed element naming the primary item, over and over: nothing can be told of it.
        { "unclosed-directory.jpg",
            jpegWith(gradientImage(320, 240), xmpSegment(QByteArray("<Item:Semantic=\"Primary\"").repeated(2600)))
                + secondPicture(),
            FileOptimizeOutcome::LeftAlone },
        // A length too long for a number is still a length.
        { "long-length.jpg",
            jpegWith(gradientImage(320, 240),
                xmpSegment("<Container:Item Item:Semantic=\"Primary\" Item:Length=\"" + QByteArray(30, '9') + "\"/>"))
                + secondPicture(),
            FileOptimizeOutcome::LeftAlone },
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(c.name), c.bytes);
        const QDateTime modified = QFileInfo(path).lastModified();
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        EXPECT_EQ(result.Outcome, c.outcome);
        EXPECT_FALSE(result.message().isEmpty());
        EXPECT_EQ(fileBytes(path), c.bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_FALSE(hasTemporaryFiles(folder.path()));
    }
}

// Saved onto itself with the optimiser, the crafted index leaves the file as it was too.
TEST(OptimizerHostileFiles, AnInPlaceSaveWithTheOptimiserLeavesACraftedIndexAlone)
{
    TempFolder folder;
    const QByteArray crafted = multiPictureEntriesAt(0xFFFFFFFCu, 16);
    const QString path = folder.write(QStringLiteral("entries.jpg"), crafted);
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = path;
    request.Optimize = true;
    SaveImageFileHelper::SaveImage(request);
    EXPECT_EQ(fileBytes(path), crafted);
}

// An error of the encoder once its output has grown past its first block (a coefficient that the
// decoder let through and no table codes): the rewritten copy is let go of once, the file is damaged.
TEST(OptimizerHostileFiles, AnEncoderErrorLateInTheWorkSaysTheFileIsDamaged)
{
    QFile fixture(QStringLiteral(MERVANE_TEST_DATA_DIR "/coefficient-out-of-range.jpg"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray stored = fixture.readAll();
    ASSERT_TRUE(stored.startsWith("\xFF\xD8\xFF\xE0"));
    for (const int comment : { 0, 5000, 60000 }) {
        const QByteArray jpeg = comment == 0
            ? stored
            : stored.left(AfterJfif) + jpegSegment(0xFE, QByteArray(comment, 'x')) + stored.mid(AfterJfif);
        EXPECT_EQ(JpegHuffmanOptimizer::optimize(jpeg).verdict, OptimizedFile::Verdict::Damaged) << comment;
    }
}

// Comments are no container directory, however often they name the primary item: the picture
// is optimised, the second picture after it kept.
TEST(OptimizerHostileFiles, CommentsThatNameThePrimaryItemDoNotHoldTheFileBack)
{
    TempFolder folder;
    const QByteArray before = commentsNamingThePrimary(3 << 20);
    const QString path = folder.write(QStringLiteral("comments.jpg"), before);
    const FileOptimizeResult result = FileOptimizer::optimize(path);
    EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Optimised);
    const QByteArray after = fileBytes(path);
    EXPECT_LT(after.size(), before.size());
    EXPECT_TRUE(after.endsWith(secondPicture()));
    EXPECT_TRUE(samePixels(QImage::fromData(after), QImage::fromData(before)));
}

TEST(OptimizerHostileFiles, TheContainerDirectoryIsReadFromTheXmpAlone)
{
    const auto picture = [](const QByteArray& segments) { return jpegWith(gradientImage(64, 48), segments); };
    const QByteArray primary = "<Container:Item Item:Semantic=\"Primary\" Item:Mime=\"image/jpeg\"";
    const QByteArray extendedHeader = QByteArray("http://ns.adobe.com/xmp/extension/\0", 35) + QByteArray(40, '0');
    struct Case
    {
        const char* name;
        QByteArray jpeg;
        bool counts;
    };
    const Case cases[] = {
        { "no length", picture(xmpSegment(primary + "/>")), false },
        { "length 0", picture(xmpSegment(primary + " Item:Length=\"0\"/>")), false },
        { "length", picture(xmpSegment(primary + " Item:Length = '1234'/>")), true },
        { "another item's length", picture(xmpSegment(primary + "/><Container:Item Item:Length=\"99\"/>")), false },
        { "in a comment", picture(jpegSegment(0xFE, primary + " Item:Length=\"5\"/>")), false },
        { "in the extended packet", picture(jpegSegment(0xE1, extendedHeader + primary + " Item:Length=\"7\"/>")),
            true },
        { "split between packets",
            picture(xmpSegment(primary) + jpegSegment(0xE1, extendedHeader + " Item:Length=\"7\"/>")), true },
        { "unclosed", picture(xmpSegment(primary + " Item:Length=\"0\"")), true },
        { "in text", picture(xmpSegment("<a>Item:Semantic=\"Primary\" Item:Length=\"3\"</a>")), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegTrailer::directoryCountsThePrimary(c.jpeg), c.counts) << c.name;
}

// A damaged PNG the viewer still shows is said to be damaged, not a failed save.
TEST(OptimizerHostileFiles, ADamagedPngIsSaidToBeDamaged)
{
    QByteArray badChecksum = plainPng(40, 30, 0, pngChunk("tEXt", QByteArray("Comment\0kept", 12)));
    const qsizetype text = badChecksum.indexOf("tEXt");
    badChecksum[text + 4 + 12] = char(badChecksum[text + 4 + 12] ^ 0x01); // its checksum's first byte
    const QByteArray whole = plainPng(40, 30, 0);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool shown; // by Qt's reader, as the viewer decodes it
    };
    const Case cases[] = {
        { "checksum.png", badChecksum, true },
        { "cut-end.png", whole.left(whole.size() - 3), true },
        { "no-end.png", whole.left(whole.size() - 12), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(!QImage::fromData(c.bytes).isNull(), c.shown);
        TempFolder folder;
        const QString path = folder.write(QString::fromLatin1(c.name), c.bytes);
        const FileOptimizeResult result = FileOptimizer::optimize(path);
        EXPECT_EQ(result.Outcome, FileOptimizeOutcome::Damaged);
        EXPECT_TRUE(result.message().contains(QStringLiteral("damaged"))) << result.message().toStdString();
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST(OptimizerHostileFiles, PictureDataIsCheckedByPngRecompressor)
{
    const QByteArray whole = plainPng(40, 30, 0);
    const qsizetype data = whole.indexOf("IDAT") + 4;
    const quint32 length = qFromBigEndian<quint32>(whole.constData() + data - 8);
    // The stream's own checksum broken, the chunk's made right again.
    QByteArray badStream = whole;
    badStream[data + qsizetype(length) - 1] = char(badStream[data + qsizetype(length) - 1] ^ 0x10);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(badStream.constData() + data - 4), length + 4));
    qToBigEndian(crc, badStream.data() + data + length);
    // Rows with a filter type that does not exist.
    QByteArray raw;
    for (int y = 0; y < 4; ++y)
        raw += char(y == 2 ? 7 : 0) + QByteArray(16, char(y));
    const QByteArray badFilter
        = PngSignature + pngHeader(4, 4, 8, 6) + pngChunk("IDAT", zlibOf(raw, 0)) + pngChunk("IEND", {});
    // Fewer bytes than the rows, and more.
    const QByteArray fewer
        = PngSignature + pngHeader(4, 4, 8, 6) + pngChunk("IDAT", zlibOf(raw.left(60), 0)) + pngChunk("IEND", {});
    const QByteArray more = PngSignature + pngHeader(4, 4, 8, 6)
        + pngChunk("IDAT", zlibOf(QByteArray(68, '\0') + "x", 0)) + pngChunk("IEND", {});
    EXPECT_EQ(PngRecompressor::optimize(badStream).verdict, OptimizedFile::Verdict::Damaged);
    EXPECT_EQ(PngRecompressor::optimize(badFilter).verdict, OptimizedFile::Verdict::Damaged);
    EXPECT_EQ(PngRecompressor::optimize(fewer).verdict, OptimizedFile::Verdict::Damaged);
    EXPECT_EQ(PngRecompressor::optimize(more).verdict, OptimizedFile::Verdict::LeftAlone);
    EXPECT_EQ(PngRecompressor::optimize(whole).verdict, OptimizedFile::Verdict::Smaller);
}

} // namespace optimizerhostile
