// The palette of a picture of few colours: up to 256 colours exactly, none beyond; the colours as
// they are, alpha not premultiplied, those not opaque first; every pixel's entry.
#include "core/Saving/Png/PngPalette.h"

#include <gtest/gtest.h>

#include <vector>

namespace mervane::test {
namespace {

using core::PngPalette;

// `count` colours, each in a row of its own in a picture 16 wide; a third of them translucent
// where the format has alpha.
QImage stripes(int count, QImage::Format format)
{
    QImage picture(16, count, format);
    for (int y = 0; y < count; ++y) {
        // Alpha cycles through 255, 254 and 253 from row to row.
        const int alpha = format == QImage::Format_RGB32 ? 255 : 255 - y % 3;
        // Red repeats after 256 rows, so green keeps the colours apart: row 0 is (0, 5, 0) and row
        // 256 is (0, 133, 0). That makes 257 rows exactly 257 colours.
        const QRgb colour = qRgba(y & 0xFF, 5 + (y >> 8) * 128, (y * 7) % 256, alpha);
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < 16; ++x)
            line[x] = format == QImage::Format_ARGB32_Premultiplied ? qPremultiply(colour) : colour;
    }
    return picture;
}

// Rows are packed without padding, unlike the picture's scan lines, so the entry of pixel (x, y)
// is at y * width + x. One byte is enough for an entry, as 256 colours are numbered 0 to 255.
std::vector<std::uint8_t> entriesOf(const PngPalette& palette, const QImage& picture)
{
    std::vector<std::uint8_t> entries(std::size_t(picture.width()) * std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        palette.indexRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), picture.width(),
            entries.data() + std::size_t(y) * std::size_t(picture.width()));
    }
    return entries;
}

TEST(PngPalette, HoldsUpTo256ColoursAndNoneBeyond)
{
    // The limit applies to the picture as a whole, so the answer must not depend on the number of
    // threads.
    for (const int threads : { 1, 4 }) {
        const std::optional<PngPalette> full = PngPalette::of(stripes(256, QImage::Format_RGB32), true, threads);
        ASSERT_TRUE(full);
        EXPECT_EQ(full->size(), 256);
        EXPECT_FALSE(PngPalette::of(stripes(257, QImage::Format_RGB32), true, threads));
    }
    // A null picture has no palette. Neither has one that isn't stored as 32-bit pixels: 16 pixels
    // can't exceed 256 colours, so there the refusal can come from the format alone.
    EXPECT_FALSE(PngPalette::of(QImage(), true));
    EXPECT_FALSE(PngPalette::of(QImage(4, 4, QImage::Format_RGB888), true));
}

TEST(PngPalette, EveryPixelFindsItsOwnColour)
{
    for (const QImage::Format format :
        { QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied }) {
        const QImage picture = stripes(200, format);
        const bool opaque = format == QImage::Format_RGB32;
        const std::optional<PngPalette> palette = PngPalette::of(picture, opaque, 3);
        ASSERT_TRUE(palette);
        const std::vector<std::uint8_t> entries = entriesOf(*palette, picture);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb stored = picture.pixel(x, y);
                // The palette holds plain colours while this format stores premultiplied ones. The
                // expected value is worked out from the stored pixel and not from the colour first
                // chosen, because premultiplying rounds.
                const QRgb pixel = format == QImage::Format_ARGB32_Premultiplied ? qUnpremultiply(stored) : stored;
                const QRgb colour = palette->colours()[entries[std::size_t(y * picture.width() + x)]];
                EXPECT_EQ(colour, pixel) << format << " " << x << "," << y;
            }
        }
    }
}

TEST(PngPalette, ColoursNotOpaqueComeFirstAndTheTransparencyChunkStopsAfterThem)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    // Eight pixels of six colours, two of them repeated. Opaque and transparent (200, 0, 0) differ
    // in alpha alone and must still get an entry each.
    const QRgb colours[] = { qRgb(9, 9, 9), qRgba(1, 2, 3, 0), qRgb(200, 0, 0), qRgba(5, 5, 5, 77), qRgba(200, 0, 0, 0),
        qRgb(9, 9, 9), qRgb(0, 0, 255), qRgba(1, 2, 3, 0) };
    for (int i = 0; i < 8; ++i)
        picture.setPixel(i % 4, i / 4, colours[i]);
    const std::optional<PngPalette> palette = PngPalette::of(picture, false);
    ASSERT_TRUE(palette);
    // Transparent pixels of different colours stay apart: the file holds what the picture holds.
    ASSERT_EQ(palette->size(), 6);
    const QByteArray alphas = palette->transparencyData();
    // PNG takes palette entries beyond the end of the transparency chunk as opaque, so three
    // alphas serve six entries. This works just because the colours that aren't opaque come first;
    // their order within each group is left open here.
    ASSERT_EQ(alphas.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(qAlpha(palette->colours()[std::size_t(i)]), 255);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(qAlpha(palette->colours()[std::size_t(i)]), 255);
    const QByteArray entries = palette->paletteData();
    // Three bytes an entry, red, green and blue: 6 * 3 = 18.
    ASSERT_EQ(entries.size(), 18);
    for (int i = 0; i < 6; ++i) {
        const QRgb colour = palette->colours()[std::size_t(i)];
        EXPECT_EQ(uchar(entries[i * 3]), qRed(colour));
        EXPECT_EQ(uchar(entries[i * 3 + 1]), qGreen(colour));
        EXPECT_EQ(uchar(entries[i * 3 + 2]), qBlue(colour));
        // The alphas share the palette's numbering but end after the third entry, so later ones
        // must not be looked up.
        if (i < 3) {
            EXPECT_EQ(uchar(alphas[i]), qAlpha(colour));
        }
    }
    // An opaque picture has no transparency chunk.
    const std::optional<PngPalette> opaque = PngPalette::of(stripes(10, QImage::Format_RGB32), true);
    ASSERT_TRUE(opaque);
    EXPECT_TRUE(opaque->transparencyData().isEmpty());
}

} // namespace
} // namespace mervane::test
