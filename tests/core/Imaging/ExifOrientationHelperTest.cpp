// The EXIF orientation of files (Exiv2) and of ImageMagick images.
#include "ImageFixtures.h"

#include "core/Exif/ExifOrientationHelper.h"
#include "core/Imaging/MagickSetup.h"

#include <QFile>

#include <Magick++.h>

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using mervane::test::ImageFixtures;

// The enum's values equal the EXIF numbers 1 to 8, which makes the cast comparison valid. A number
// outside that range, a picture without the tag and a file that is no picture all come back as
// Undefined.
TEST(ExifOrientationHelperTest, readsTheTagOfAFile)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    for (int value = 1; value <= 8; ++value) {
        const QString path
            = fixtures.jpegWithExif(QStringLiteral("o%1.jpg").arg(value), ImageFixtures::markedImage(16, 8), value);
        EXPECT_EQ(static_cast<int>(ExifOrientationHelper::GetImageOrientation(path)), value);
    }
    const QString outOfRange = fixtures.jpegWithExif("o9.jpg", ImageFixtures::markedImage(16, 8), 9);
    EXPECT_EQ(ExifOrientationHelper::GetImageOrientation(outOfRange), ExifOrientation::Undefined);
    const QString png = fixtures.qtFile("a.png", ImageFixtures::markedImage(16, 8), "png");
    EXPECT_EQ(ExifOrientationHelper::GetImageOrientation(png), ExifOrientation::Undefined);
    const QString text = folder.write("a.txt", "no picture here");
    EXPECT_EQ(ExifOrientationHelper::GetImageOrientation(text), ExifOrientation::Undefined);
}

// A file that cannot be opened is an error, unlike one that opens but carries no orientation.
TEST(ExifOrientationHelperTest, missingFileFails)
{
    test::TempFolder folder;
    EXPECT_THROW(ExifOrientationHelper::GetImageOrientation(folder.filePath("missing.jpg")), std::runtime_error);
}

TEST(ExifOrientationHelperTest, readsTheOrientationOfAMagickImage)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    // ImageMagick has to be set up before the first Magick::Image is created.
    ensureMagickInitialized();
    const QString path = fixtures.jpegWithExif("o6.jpg", ImageFixtures::markedImage(16, 8), 6);
    Magick::Image probe;
    // ping reads the attributes without decoding pixels, which is enough for the orientation.
    probe.ping(path.toStdString());
    EXPECT_EQ(ExifOrientationHelper::GetImageOrientation(probe), ExifOrientation::Rotate90Cw);
    Magick::Image plain(Magick::Geometry(4, 4), Magick::Color("red"));
    EXPECT_EQ(ExifOrientationHelper::GetImageOrientation(plain), ExifOrientation::Undefined);
    // RightTop is ImageMagick's name for EXIF value 6, shown by a quarter turn clockwise.
    plain.orientation(Magick::RightTopOrientation);
    EXPECT_EQ(ExifOrientationHelper::GetImageOrientation(plain), ExifOrientation::Rotate90Cw);
}

TEST(ExifOrientationHelperTest, readsTheTagOfBytesInMemory)
{
    test::TempFolder folder;
    ImageFixtures fixtures(folder);
    QFile jpeg(fixtures.jpegWithExif("o6.jpg", ImageFixtures::markedImage(16, 8), 6));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpeg.readAll();
    EXPECT_EQ(ExifOrientationHelper::orientationOfBytes(bytes), ExifOrientation::Rotate90Cw);
    // Twenty bytes still begin like a JPEG but end before the tag's value. Cut, foreign and empty
    // input all give Undefined and do not throw.
    EXPECT_EQ(ExifOrientationHelper::orientationOfBytes(bytes.left(20)), ExifOrientation::Undefined);
    EXPECT_EQ(ExifOrientationHelper::orientationOfBytes(QByteArray("no picture here")), ExifOrientation::Undefined);
    EXPECT_EQ(ExifOrientationHelper::orientationOfBytes(QByteArray()), ExifOrientation::Undefined);
}
