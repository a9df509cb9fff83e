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

namespace {

// A little-endian TIFF of one directory whose `strips` strips all name the whole file, and whose
// width tag is stored `widths` times over, each time out of line and as long as the file. The value
// of a tag stored once would be the file once.
QByteArray tiffNamingItsBytesAgain(int strips, int widths)
{
    const auto u16 = [](QByteArray& out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [](QByteArray& out, quint32 v) {
        for (int shift = 0; shift < 32; shift += 8)
            out.append(char((v >> shift) & 0xFF));
    };
    const int entries = 2 + widths;
    const quint32 header = 8 + 2 + 12 * entries + 4;
    const quint32 size = strips == 1 ? header : header + 8 * strips;
    QByteArray out("II*\0\x08\0\0\0", 8);
    u16(out, quint16(entries));
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(out, tag);
        u16(out, type);
        u32(out, count);
        u32(out, value);
    };
    for (int i = 0; i < widths; ++i)
        entry(256, 1, size, 0); // BYTE values, as many as the file has, from its start
    if (strips == 1) {
        // One value each: stored in the entry itself.
        entry(273, 4, 1, 0);
        entry(279, 4, 1, header);
        u32(out, 0);
        return out;
    }
    entry(273, 4, quint32(strips), header);
    entry(279, 4, quint32(strips), header + 4 * strips);
    u32(out, 0);
    for (int i = 0; i < strips; ++i)
        u32(out, 0);
    for (int i = 0; i < strips; ++i)
        u32(out, size);
    return out;
}

} // namespace

// A sound file stores each piece once: a small one that names its bytes again and again is refused,
// not unfolded into copies many times its size.
TEST(ImageDataSignatureTest, aTiffThatNamesItsBytesAgainAndAgainIsRefused)
{
    for (const auto& [strips, widths] : { std::pair { 600, 0 }, std::pair { 1, 300 } }) {
        const QByteArray file = tiffNamingItsBytesAgain(strips, widths);
        SCOPED_TRACE(file.size());
        const std::optional<QByteArray> picture = ImageDataSignature::of(Kind::Tiff, file);
        EXPECT_FALSE(picture.has_value()) << picture.value_or(QByteArray()).size();
        EXPECT_FALSE(ImageDataSignature::samePicture(Kind::Tiff, file, file));
    }
    // One strip naming the file once is a picture.
    EXPECT_TRUE(ImageDataSignature::of(Kind::Tiff, tiffNamingItsBytesAgain(1, 0)).has_value());
}
