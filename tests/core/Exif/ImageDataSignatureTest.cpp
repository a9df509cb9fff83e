// The picture bytes that a metadata edit must keep.
#include "tests/core/Exif/ExifFixtures.h"

#include "core/Exif/ImageDataSignature.h"

#include <gtest/gtest.h>

using namespace mervane;
using namespace mervane::core;
using Kind = ImageDataSignature::Kind;
using test::ExifFixtures;

TEST(ImageDataSignatureTest, jpegMetadataSegmentsDoNotCountButTheScanDoes)
{
    test::TempFolder folder;
    ExifFixtures fixtures(folder);
    const QByteArray plain = ExifFixtures::bytesOf(fixtures.picture(QStringLiteral("a.jpg"), "jpeg"));
    const QByteArray tagged
        = ExifFixtures::bytesOf(fixtures.jpegWithExifBlock(QStringLiteral("b.jpg"), ExifFixtures::wellFormedBlock()));
    ASSERT_TRUE(ImageDataSignature::of(Kind::Jpeg, plain).has_value());
    EXPECT_EQ(ImageDataSignature::of(Kind::Jpeg, plain), ImageDataSignature::of(Kind::Jpeg, tagged));
    QByteArray changed = plain;
    changed[changed.size() - 10] = char(changed[changed.size() - 10] ^ 0x55);
    EXPECT_NE(ImageDataSignature::of(Kind::Jpeg, plain), ImageDataSignature::of(Kind::Jpeg, changed));
    EXPECT_NE(
        ImageDataSignature::of(Kind::Jpeg, plain.left(plain.size() - 20)), ImageDataSignature::of(Kind::Jpeg, plain));
    EXPECT_FALSE(ImageDataSignature::of(Kind::Jpeg, QByteArray("not a jpeg")).has_value());
}

TEST(ImageDataSignatureTest, otherFormatsParse)
{
    test::TempFolder folder;
    ExifFixtures fixtures(folder);
    const struct
    {
        const char* name;
        const char* format;
        Kind kind;
    } cases[] = { { "a.png", "png", Kind::Png }, { "a.webp", "webp", Kind::Webp }, { "a.tif", "tiff", Kind::Tiff } };
    for (const auto& c : cases) {
        const QByteArray bytes = ExifFixtures::bytesOf(fixtures.picture(QString::fromLatin1(c.name), c.format));
        const auto signature = ImageDataSignature::of(c.kind, bytes);
        ASSERT_TRUE(signature.has_value()) << c.name;
        EXPECT_FALSE(signature->isEmpty()) << c.name;
        EXPECT_FALSE(ImageDataSignature::of(c.kind, bytes.left(10)).has_value()) << c.name;
    }
}

TEST(ImageDataSignatureTest, tiffPages)
{
    test::TempFolder folder;
    ExifFixtures fixtures(folder);
    EXPECT_EQ(
        ImageDataSignature::tiffPageCount(ExifFixtures::bytesOf(fixtures.picture(QStringLiteral("one.tif"), "tiff"))),
        1);
    EXPECT_EQ(
        ImageDataSignature::tiffPageCount(ExifFixtures::bytesOf(fixtures.twoPageTiff(QStringLiteral("two.tif")))), 2);
    EXPECT_FALSE(ImageDataSignature::tiffPageCount(ExifFixtures::directoryLoopBlock()).has_value());
    EXPECT_FALSE(ImageDataSignature::tiffPageCount(QByteArray("II*\0")).has_value());
}
