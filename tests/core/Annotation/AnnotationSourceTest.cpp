// What the annotation editor reads of its file: the upright size, a display copy within the limit,
// the frame count of animations, and the refusals of missing, unreadable and oversized pictures.
#include "core/Annotation/AnnotationSource.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mervane;
using core::AnnotationSource;

TEST(AnnotationSourceTest, UprightSizeAndDisplayCopy)
{
    test::TempFolder folder;
    test::ImageFixtures fixtures(folder);
    const QString turned
        = fixtures.jpegWithExif(QStringLiteral("turned.jpg"), test::ImageFixtures::markedImage(400, 200), 6);
    const AnnotationSource source = AnnotationSource::load(turned, QSize(100, 100), QStringLiteral("%1 %2"));
    EXPECT_EQ(source.UprightSize, QSize(200, 400));
    // The copy fits the limit, keeps the upright shape, and its red marker has turned to the top right.
    EXPECT_LE(source.DisplayCopy.height(), 100);
    EXPECT_LE(source.DisplayCopy.width(), 50);
    EXPECT_GE(source.DisplayCopy.height(), 98);
    EXPECT_TRUE(test::isRed(source.DisplayCopy.pixel(source.DisplayCopy.width() - 3, 3)));
    EXPECT_TRUE(test::isBlue(source.DisplayCopy.pixel(2, source.DisplayCopy.height() - 3)));
    EXPECT_EQ(source.FrameCount, 1);
    ASSERT_TRUE(source.Snapshot.has_value());

    // Never larger than the picture.
    const AnnotationSource small = AnnotationSource::load(turned, QSize(4000, 4000), QStringLiteral("%1 %2"));
    EXPECT_EQ(small.DisplayCopy.size(), QSize(200, 400));

    const QString animation
        = fixtures.magickFile(QStringLiteral("moving.gif"), test::ImageFixtures::markedImage(16, 16), "GIF", 3);
    EXPECT_EQ(AnnotationSource::load(animation, QSize(100, 100), QStringLiteral("%1 %2")).FrameCount, 3);
}

TEST(AnnotationSourceTest, Refusals)
{
    test::TempFolder folder;
    test::ImageFixtures fixtures(folder);
    const QString huge = fixtures.pngClaimingSize(QStringLiteral("huge.png"), 60000, 60000);
    try {
        AnnotationSource::load(huge, QSize(100, 100), QStringLiteral("too large (%1 × %2)"));
        ADD_FAILURE() << "a picture of 3.6 gigapixels was opened";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("too large (60000 × 60000)"));
    }
    EXPECT_THROW(AnnotationSource::load(folder.filePath(QStringLiteral("missing.jpg")), QSize(100, 100), QString()),
        std::runtime_error);
    const QString junk = folder.write(QStringLiteral("junk.jpg"), QByteArray("no picture here"));
    EXPECT_THROW(AnnotationSource::load(junk, QSize(100, 100), QString()), std::runtime_error);
}
