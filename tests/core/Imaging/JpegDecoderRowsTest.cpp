/*
 * Checks that JpegDecoder::decodeRows, which hands a picture to a sink row by row, agrees with
 * decodeReduced, which returns it whole. Pictures are painted by formula, encoded in memory and
 * written to a temporary folder, then decoded into RowsTestSink, which rebuilds an image from
 * begin and addRow. The sink can also decline the picture or throw at a chosen row, which covers
 * the ways a decode ends early.
 */
#include "core/Imaging/JpegDecoder.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

using mervane::core::JpegDecoder;
using mervane::test::TempFolder;

namespace {

QByteArray rowsTestJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QImage rowsTestPicture(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
    return image.convertToFormat(format);
}

// Gathers the rows into an image; throws at a given row when asked to.
class RowsTestSink final : public JpegDecoder::RowSink
{
public:
    bool accept = true;
    // Rows count from 0, so -1 matches none and the sink does not throw.
    int throwAt = -1;
    QImage image;
    int rows = 0;

    bool begin(QSize size, QImage::Format format) override
    {
        // The image is made before the answer is given, so a declining sink still shows which size
        // it was offered.
        image = QImage(size, format);
        return accept;
    }
    void addRow(const uchar* pixels) override
    {
        // Thrown before the copy and the count, so rows stays at the number of rows really stored:
        // 10 for throwAt = 10.
        if (rows == throwAt)
            throw std::runtime_error("the sink gave up");
        // Copies the pixels without the padding of the scan line: 203 grey pixels are 203 bytes in
        // a line of 204.
        std::memcpy(image.scanLine(rows), pixels, std::size_t(image.width()) * std::size_t(image.depth() / 8));
        ++rows;
    }
};

TEST(JpegDecoderRowsTest, RowsAreThePixelsOfTheWholeDecode)
{
    TempFolder folder;
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_Grayscale8 }) {
        // Neither 203 nor 117 divides by 8, so the reduced decodes must also agree on how a
        // partial block at the right and bottom edges is rounded.
        const QString path = folder.write("p.jpg", rowsTestJpeg(rowsTestPicture({ 203, 117 }, format)));
        for (const int eighths : { 8, 4, 1 }) {
            RowsTestSink sink;
            ASSERT_TRUE(JpegDecoder::decodeRows(path, eighths, sink)) << eighths;
            const QImage whole = JpegDecoder::decodeReduced(path, eighths);
            EXPECT_EQ(sink.image.format(), whole.format()) << eighths;
            EXPECT_EQ(sink.rows, whole.height()) << eighths;
            EXPECT_EQ(sink.image, whole) << "format " << format << ", " << eighths << " eighths";
        }
    }
}

TEST(JpegDecoderRowsTest, DamagedDataAndTheSinksOwnFailureEndTheDecode)
{
    TempFolder folder;
    const QByteArray jpeg = rowsTestJpeg(rowsTestPicture({ 160, 120 }, QImage::Format_RGB32));
    const QString truncated = folder.write("cut.jpg", jpeg.left(jpeg.size() / 2));
    RowsTestSink cut;
    // Half the bytes still hold a valid header, so the failure comes from the picture data; rows
    // may have reached the sink by then, but not all 120.
    EXPECT_THROW(JpegDecoder::decodeRows(truncated, 8, cut), std::runtime_error);
    EXPECT_LT(cut.rows, 120);

    const QString whole = folder.write("whole.jpg", jpeg);
    RowsTestSink failing;
    failing.throwAt = 10;
    try {
        JpegDecoder::decodeRows(whole, 8, failing);
        ADD_FAILURE() << "the sink's exception was swallowed";
    } catch (const std::runtime_error& error) {
        // The same message shows that the sink's own exception came through, not one the decoder
        // raised in its place.
        EXPECT_STREQ(error.what(), "the sink gave up");
    }
    EXPECT_EQ(failing.rows, 10);

    RowsTestSink declining;
    declining.accept = false;
    EXPECT_FALSE(JpegDecoder::decodeRows(whole, 8, declining));
    EXPECT_EQ(declining.rows, 0);
    EXPECT_EQ(declining.image.size(), QSize(160, 120));
}

} // namespace
