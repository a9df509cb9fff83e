#include "core/Saving/PngReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"

#include "core/Imaging/MagickSetup.h"

#include <Magick++.h>

#include <gtest/gtest.h>

#include <zlib.h>

namespace mervane::test {
namespace {

using core::PngReadBack;

// The offset of the first chunk of a type, -1 when there is none.
qsizetype chunkAt(const QByteArray& png, const char* type)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const auto length = qsizetype(quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16
            | quint32(uchar(png[at + 2])) << 8 | quint32(uchar(png[at + 3])));
        if (png.mid(at + 4, 4) == type)
            return at;
        at += 12 + length;
    }
    return -1;
}

// Sets the checksum of the chunk at `at` to match its contents.
void fixChecksum(QByteArray& png, qsizetype at)
{
    const auto length = qsizetype(quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16
        | quint32(uchar(png[at + 2])) << 8 | quint32(uchar(png[at + 3])));
    const auto crc = quint32(crc32(0L, reinterpret_cast<const Bytef*>(png.constData() + at + 4), uInt(length + 4)));
    for (int i = 0; i < 4; ++i)
        png[at + 8 + length + i] = char(crc >> (24 - 8 * i));
}

TEST(PngReadBack, AcceptsWholeFilesOfEveryKind)
{
    const QImage picture = gradientImage(120, 80);
    EXPECT_EQ(PngReadBack::decodes(encoded(picture, "png")), std::optional<bool>(true));
    EXPECT_EQ(PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_ARGB32), "png")),
        std::optional<bool>(true));
    EXPECT_EQ(PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_Indexed8), "png")),
        std::optional<bool>(true));
    EXPECT_EQ(PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_Grayscale16), "png")),
        std::optional<bool>(true));
    EXPECT_EQ(
        PngReadBack::decodes(encoded(picture.convertToFormat(QImage::Format_Mono), "png")), std::optional<bool>(true));
}

TEST(PngReadBack, RefusesFilesThatEndEarly)
{
    const QByteArray whole = encoded(gradientImage(120, 80), "png");
    for (const qsizetype cut : { whole.size() - 12, whole.size() / 2, qsizetype(40) })
        EXPECT_EQ(PngReadBack::decodes(whole.left(cut)), std::optional<bool>(false)) << cut;
}

TEST(PngReadBack, RefusesDamagedData)
{
    const QByteArray whole = encoded(gradientImage(120, 80), "png");
    const qsizetype idat = chunkAt(whole, "IDAT");
    ASSERT_GT(idat, 0);
    // A changed byte that the chunk's checksum catches.
    QByteArray flipped = whole;
    flipped[idat + 8 + 20] = char(flipped[idat + 8 + 20] ^ 0x40);
    EXPECT_EQ(PngReadBack::decodes(flipped), std::optional<bool>(false));
    // The same with the checksum made to match: the compressed data itself is wrong now.
    fixChecksum(flipped, idat);
    EXPECT_EQ(PngReadBack::decodes(flipped), std::optional<bool>(false));
    // A header that promises more rows than the data holds.
    QByteArray taller = whole;
    const qsizetype ihdr = chunkAt(taller, "IHDR");
    taller[ihdr + 8 + 7] = char(81);
    fixChecksum(taller, ihdr);
    EXPECT_EQ(PngReadBack::decodes(taller), std::optional<bool>(false));
    EXPECT_EQ(PngReadBack::decodes(QByteArray("not a png")), std::optional<bool>(false));
}

TEST(PngReadBack, LeavesInterlacedFilesToTheCaller)
{
    core::ensureMagickInitialized();
    Magick::Image image(Magick::Geometry(30, 20), Magick::Color("red"));
    image.interlaceType(Magick::PlaneInterlace);
    Magick::Blob blob;
    image.write(&blob, "PNG");
    const QByteArray png(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    ASSERT_EQ(int(png[28]), 1);
    EXPECT_FALSE(PngReadBack::decodes(png).has_value());
}

} // namespace
} // namespace mervane::test
