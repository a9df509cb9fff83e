/*
 * Encodes small generated pictures as JPEG and checks the bytes by reading them back, once as
 * pixels and once as metadata segments. Pixel checks allow for lossy coding, while segment
 * payloads must come back byte for byte. The segment reader is also given files that are damaged,
 * missing or no JPEG, where it has to return what it found before the trouble, or an empty list.
 */
#include "core/Saving/Jpeg/JpegEncoder.h"
#include "core/Saving/Jpeg/JpegMetadataCopy.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::TempFolder;

namespace {

QImage jpegEncoderTestDecoded(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    // Pixels are wanted as stored, so no orientation tag may turn them. If decoding fails the
    // image is null, and the callers' size check catches that.
    reader.setAutoTransform(false);
    return reader.read();
}

// Two flat halves: a decoded pixel in each tells whether colours and sides survived.
QImage jpegEncoderTestPicture(QImage::Format format)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(220, 30, 40));
    // The halves meet at x = 32, a multiple of 16, so the border falls between JPEG blocks and
    // neither colour bleeds into the other's.
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x)
            image.setPixel(x, y, qRgb(20, 60, 230));
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

TEST(JpegEncoderTest, EncodesColourAndGreyPicturesThatDecodeToTheSameSizeAndColours)
{
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_Grayscale8, QImage::Format_ARGB32 }) {
        const QImage source = jpegEncoderTestPicture(format);
        const std::optional<QByteArray> bytes = JpegEncoder::encode(source, 90);
        ASSERT_TRUE(bytes) << int(format);
        const QImage decoded = jpegEncoderTestDecoded(*bytes);
        ASSERT_EQ(decoded.size(), QSize(64, 48)) << int(format);
        // This must hold both ways: the grey source decodes as grey, and the two colour ones do
        // not.
        EXPECT_EQ(decoded.isGrayscale(), format == QImage::Format_Grayscale8) << int(format);
        // One point lies in each half. The wanted colour is taken from the converted source, so
        // the grey case is compared with its grey values, and 6 levels either way are allowed for
        // the loss.
        for (const QPoint p : { QPoint(10, 20), QPoint(50, 20) }) {
            const QColor want = source.pixelColor(p);
            const QColor got = decoded.pixelColor(p);
            EXPECT_NEAR(got.red(), want.red(), 6) << int(format);
            EXPECT_NEAR(got.green(), want.green(), 6) << int(format);
            EXPECT_NEAR(got.blue(), want.blue(), 6) << int(format);
        }
    }
    // A null picture gives no value rather than an empty file.
    EXPECT_FALSE(JpegEncoder::encode(QImage(), 90));
}

TEST(JpegEncoderTest, QualityChangesTheSizeOfTheFile)
{
    // The values jump from pixel to pixel, which gives the quality setting fine detail to discard.
    // A flat picture would come out small at either quality.
    QImage noisy(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 2 % 256));
    const std::optional<QByteArray> low = JpegEncoder::encode(noisy, 30);
    const std::optional<QByteArray> high = JpegEncoder::encode(noisy, 95);
    ASSERT_TRUE(low && high);
    EXPECT_LT(low->size() * 2, high->size());
}

TEST(JpegEncoderTest, MetadataSegmentsGoOverUnchangedAndInOrder)
{
    // The lengths are spelled out because the payloads contain zero bytes. A segment's 16-bit
    // length counts its own two bytes, so a payload can have at most 65533.
    const QList<JpegMetadataCopy::Segment> segments {
        { 0xE1, QByteArray("Exif\0\0II*\0\x08\0\0\0\0\0\0\0\0\0", 20) },
        { 0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + QByteArray(300, 'p') },
        { 0xED, QByteArray("Photoshop 3.0\0", 14) + QByteArray(40, 'i') }, { 0xFE, QByteArray("a comment") },
        { 0xE1, QByteArray(70000, 'x') }, // too long for one segment: left out
    };
    const std::optional<QByteArray> bytes
        = JpegEncoder::encode(jpegEncoderTestPicture(QImage::Format_RGB32), 80, segments);
    ASSERT_TRUE(bytes);
    TempFolder folder;
    const QList<JpegMetadataCopy::Segment> read = JpegMetadataCopy::read(folder.write("out.jpg", *bytes));
    // Exactly four means that the long segment was left out and nothing else was reported. The
    // loop then relies on matching indexes, which checks the order too.
    ASSERT_EQ(read.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read[i].Marker, segments[i].Marker) << i;
        EXPECT_EQ(read[i].Payload, segments[i].Payload) << i;
    }
}

TEST(JpegEncoderTest, MetadataOfDamagedOrForeignFilesIsWhatCanBeFound)
{
    TempFolder folder;
    // A bare PNG signature and a path without a file both give an empty list.
    EXPECT_TRUE(JpegMetadataCopy::read(folder.write("a.png", QByteArray("\x89PNG\r\n\x1a\n", 8))).isEmpty());
    EXPECT_TRUE(JpegMetadataCopy::read(folder.filePath("missing.jpg")).isEmpty());
    // A comment, then a segment whose length runs past the end of the file.
    const QByteArray cut = QByteArray("\xFF\xD8\xFF\xFE\x00\x05"
                                      "abc\xFF\xE1\x40\x00"
                                      "Exif",
        17);
    // The comment's length of 5 covers its own two bytes and "abc". The next segment claims 0x4000
    // (16384) bytes but only the four of "Exif" follow, so it is dropped and the comment before it
    // is kept.
    const QList<JpegMetadataCopy::Segment> read = JpegMetadataCopy::read(folder.write("cut.jpg", cut));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].Payload, QByteArray("abc"));
}

} // namespace
