// A JPEG whose file ends early (half-copied from a card, a cut download): shown as far as its data
// arrived, the rest transparent over the background; every other reader refuses it.
#include "ImageFixtures.h"

#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/JpegDecoder.h"
#include "core/Imaging/MagickSafety.h"
#include "tests/support/JpegBytes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

namespace {

// A picture with detail everywhere, so that every part of the file carries data.
QImage cutTestPicture(QImage::Format format)
{
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
    return image.convertToFormat(format);
}

// The offsets of the start-of-scan markers.
QList<qsizetype> scanStarts(const QByteArray& jpeg)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) == 0xDA)
            starts.append(i);
    }
    return starts;
}

// The first row whose pixels are all transparent, and -1 when the picture has none.
int firstClearedRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        bool cleared = true;
        for (int x = 0; x < image.width() && cleared; ++x)
            cleared = qAlpha(image.pixel(x, y)) == 0;
        if (cleared)
            return y;
    }
    return -1;
}

bool opaqueAbove(const QImage& image, int row)
{
    for (int y = 0; y < row; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

class TruncatedJpegTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { configureImageMagickLimits(); }
    test::TempFolder folder;
};

TEST_F(TruncatedJpegTest, theRowsThatArrivedAreShownAndTheRestIsClear)
{
    struct Row
    {
        const char* name;
        QImage::Format format;
        bool progressive;
        // Where the file is cut: a share of its bytes, or inside the first scan.
        double share;
        bool insideFirstScan;
        // Every row shown (a progressive picture whose first scans arrived is whole, only coarser).
        bool wholeRows;
        // The rows of one band of blocks: the cut falls on such a boundary.
        int band;
    };
    const Row rows[] = {
        { "baseline colour, half", QImage::Format_RGB32, false, 0.5, false, false, 16 },
        { "baseline colour, a fifth", QImage::Format_RGB32, false, 0.2, false, false, 16 },
        { "baseline grey, half", QImage::Format_Grayscale8, false, 0.5, false, false, 8 },
        { "progressive, later scans missing", QImage::Format_RGB32, true, 0.8, false, true, 16 },
        { "progressive, first scan cut", QImage::Format_RGB32, true, 0.0, true, false, 16 },
    };
    for (const Row& row : rows) {
        const QByteArray whole = test::jpegBytes(cutTestPicture(row.format), row.progressive);
        const QList<qsizetype> scans = scanStarts(whole);
        ASSERT_FALSE(scans.isEmpty()) << row.name;
        const qsizetype cut = row.insideFirstScan ? scans[0] + (scans.value(1, whole.size()) - scans[0]) * 2 / 3
                                                  : qsizetype(whole.size() * row.share);
        const QString wholePath = folder.write(QStringLiteral("whole.jpg"), whole);
        const QString cutPath = folder.write(QStringLiteral("cut.jpg"), whole.left(cut));

        const QImage shown = JpegDecoder::decode(cutPath, JpegDecoder::Colours::ForDisplay);
        ASSERT_EQ(shown.size(), QSize(320, 240)) << row.name;
        const int cleared = firstClearedRow(shown);
        if (row.wholeRows) {
            EXPECT_EQ(cleared, -1) << row.name;
            EXPECT_TRUE(opaqueAbove(shown, shown.height())) << row.name;
            continue;
        }
        EXPECT_GT(cleared, 0) << row.name;
        EXPECT_LT(cleared, 240) << row.name;
        EXPECT_EQ(cleared % row.band, 0) << row.name << " " << cleared;
        EXPECT_TRUE(opaqueAbove(shown, cleared)) << row.name;
        for (int y = cleared; y < shown.height(); ++y)
            ASSERT_EQ(qAlpha(shown.pixel(y % shown.width(), y)), 0) << row.name << " row " << y;
        // Above the last band before the cut the rows are those of the whole file.
        if (!row.progressive) {
            const QImage reference = JpegDecoder::decode(wholePath, JpegDecoder::Colours::ForDisplay);
            for (int y = 0; y < cleared - row.band; ++y)
                for (int x = 0; x < shown.width(); ++x)
                    ASSERT_EQ(shown.pixel(x, y), reference.pixel(x, y)) << row.name << " " << x << "," << y;
        }
    }
}

TEST_F(TruncatedJpegTest, readersOtherThanTheViewsRefuseACutFile)
{
    for (const bool progressive : { false, true }) {
        const QByteArray whole = test::jpegBytes(cutTestPicture(QImage::Format_RGB32), progressive);
        const QString cutPath = folder.write(QStringLiteral("cut.jpg"), whole.left(whole.size() * 3 / 4));
        const QString wholePath = folder.write(QStringLiteral("whole.jpg"), whole);
        EXPECT_THROW(JpegDecoder::decode(cutPath, JpegDecoder::Colours::AsStored), JpegDecoder::EndedEarly)
            << progressive;
        EXPECT_THROW(JpegDecoder::decodeForSave(cutPath, 1 << 30), JpegDecoder::EndedEarly) << progressive;
        EXPECT_TRUE(JpegDecoder::endsEarly(cutPath)) << progressive;
        EXPECT_FALSE(JpegDecoder::endsEarly(wholePath)) << progressive;
    }
    // A file of another kind does not end early.
    const QString png
        = folder.write(QStringLiteral("other.png"), ImageFixtures::encode(cutTestPicture(QImage::Format_RGB32), "png"));
    EXPECT_FALSE(JpegDecoder::endsEarly(png));
}

TEST_F(TruncatedJpegTest, aFileWithoutItsEndMarkerIsWhole)
{
    const QByteArray whole = test::jpegBytes(cutTestPicture(QImage::Format_RGB32), false);
    ASSERT_TRUE(whole.endsWith("\xFF\xD9"));
    const QString path = folder.write(QStringLiteral("no-end.jpg"), whole.chopped(2));
    const QImage shown = JpegDecoder::decode(path, JpegDecoder::Colours::ForDisplay);
    EXPECT_EQ(firstClearedRow(shown), -1);
    EXPECT_FALSE(JpegDecoder::decode(path, JpegDecoder::Colours::AsStored).isNull());
    EXPECT_FALSE(JpegDecoder::endsEarly(path));
}

TEST_F(TruncatedJpegTest, theViewerTheDisplayCopyAndTheThumbnailShowIt)
{
    const QByteArray whole = test::jpegBytes(cutTestPicture(QImage::Format_RGB32), false);
    const QString path = folder.write(QStringLiteral("card.jpg"), whole.left(whole.size() / 2));
    const ImageModelPtr model = GetImageModel::getImageModel(QFileInfo(path));
    ASSERT_EQ(model->Type, ImageType::Bitmap);
    EXPECT_EQ(model->Image.size(), QSize(320, 240));
    EXPECT_EQ(qAlpha(model->Image.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(model->Image.pixel(5, 235)), 0);
    // Shown on a small screen: its display copy, decoded reduced, is cut as well.
    ViewerDecode viewer;
    viewer.Screen = QSizeF(160, 120);
    viewer.KeepFullResolution = [](qint64) { return false; };
    const ImageModelPtr reduced
        = GetImageModel::getImageModel(QFileInfo(path), std::nullopt, ImageTrust::Trusted, viewer);
    ASSERT_EQ(reduced->Type, ImageType::Bitmap);
    ASSERT_FALSE(reduced->DisplayCopy.isNull());
    EXPECT_EQ(qAlpha(reduced->DisplayCopy.pixel(2, 2)), 255);
    EXPECT_EQ(qAlpha(reduced->DisplayCopy.pixel(2, reduced->DisplayCopy.height() - 2)), 0);
    const QImage thumb = GetThumbnails::getThumb(QFileInfo(path), 60);
    ASSERT_EQ(thumb.size(), QSize(80, 60));
    EXPECT_EQ(qAlpha(thumb.pixel(40, 2)), 255);
    EXPECT_EQ(qAlpha(thumb.pixel(40, 58)), 0);
    // A file that ends inside its header holds no rows: nothing to show.
    const QString header = folder.write(QStringLiteral("header.jpg"), whole.left(scanStarts(whole).value(0) + 4));
    EXPECT_EQ(GetImageModel::getImageModel(QFileInfo(header))->Type, ImageType::Invalid);
}

} // namespace
