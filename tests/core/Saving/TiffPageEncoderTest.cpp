// The page encoder writes every layout it is given as such (grey and bilevel of 1 to 16 bits, white
// is zero, a palette, RGB, alpha beside grey) with the pixels as they were, and a layout fits a
// picture only when every pixel keeps its exact samples in it.
#include "core/Saving/Tiff/TiffPageEncoder.h"
#include "core/Saving/Tiff/TiffPageSamples.h"
#include "tests/core/Saving/TiffFixtures.h"
#include "tests/support/TestFolders.h"

#include <QFile>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <memory>
#include <string>
#include <tuple>

namespace mervane::core {
namespace tiffpageencoder {

using test::TiffFixtures;

// Builds synthetic pictures and layouts and checks what the encoder makes of them. greyLayout and
// paletteLayout describe a page, and pictureFor paints a picture from colours that page can store.
// The round-trip test passes both to TiffPageEncoder::encode, writes the bytes to a temporary
// folder and compares tags and pixels as libtiff reads them back. The other tests ask
// TiffPageSamples whether a picture fits, check which compression a layout ends up with, read
// layouts from fixture files and look at strip heights.
TiffPageLayout greyLayout(int bits, quint16 photometric = TiffPageLayout::BlackIsZero)
{
    TiffPageLayout layout;
    layout.photometric = photometric;
    layout.bitsPerSample = bits;
    layout.alpha = TiffPageLayout::Alpha::None;
    return layout;
}

// The map holds three planes one after another: all reds, then all greens, then all blues. With 4
// bits there are 16 entries and 48 values, so the green of entry 2 is at index 18.
TiffPageLayout paletteLayout(int bits)
{
    TiffPageLayout layout = greyLayout(bits, TiffPageLayout::Palette);
    const std::size_t entries = std::size_t(1) << bits;
    layout.colourMap.resize(entries * 3);
    for (std::size_t i = 0; i < entries; ++i) {
        // Multiplying by 257 widens 8 bits to 16 by repeating the byte, so 255 becomes 65535. As
        // 37 is odd, the reds of up to 256 entries all differ and no two entries share a colour;
        // entry 1 is (37, 254, 11).
        layout.colourMap[i] = quint16((i * 37 % 256) * 257);
        layout.colourMap[entries + i] = quint16((255 - i % 256) * 257);
        layout.colourMap[2 * entries + i] = quint16((i * 11 % 256) * 257);
    }
    return layout;
}

// A picture the layout holds: grey levels it has, its palette's colours.
QImage pictureFor(const TiffPageLayout& layout, QSize size)
{
    // RGB32 drops any alpha given to setPixel, so a layout without alpha gets an opaque picture.
    QImage picture(size, layout.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A QRgb channel has 8 bits, so a grey layout of 16 bits is painted with 256 levels rather
    // than 65536.
    const int levels = 1 << std::min(layout.bitsPerSample, 8);
    const std::size_t entries = layout.colourMap.size() / 3;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The remainder keeps i below the number of levels, and so within the palette, while
            // neighbouring pixels still differ.
            const int i = (x * 7 + y * 3) % levels;
            if (layout.photometric == TiffPageLayout::Palette) {
                // Dividing by 257 undoes the widening of paletteLayout exactly, so the pixel is
                // the palette's own colour.
                picture.setPixel(x, y,
                    qRgb(layout.colourMap[std::size_t(i)] / 257, layout.colourMap[entries + std::size_t(i)] / 257,
                        layout.colourMap[2 * entries + std::size_t(i)] / 257));
            } else if (layout.isGrey()) {
                // Spreads the levels evenly over 0 to 255: 2 bits give 0, 85, 170 and 255, and 4
                // bits give multiples of 17. The test for a single level avoids a division by
                // zero.
                const int v = levels == 1 ? 0 : i * 255 / (levels - 1);
                // The alpha changes by column: 0 in column 0, 40 in column 1, and 24 in column 7,
                // where 280 wraps round.
                picture.setPixel(x, y, qRgba(v, v, v, layout.hasAlpha() ? (x * 40) % 256 : 255));
            } else {
                picture.setPixel(x, y, qRgba(x * 9 % 256, y * 13 % 256, (x + y) % 256, 255));
            }
        }
    }
    return picture;
}

TEST(TiffPageEncoder, WritesEachLayoutWithItsPixels)
{
    struct Case
    {
        const char* name;
        TiffPageLayout layout;
        quint16 compression;
    };
    TiffPageLayout greyAlpha = greyLayout(8);
    greyAlpha.alpha = TiffPageLayout::Alpha::Unassociated;
    TiffPageLayout rgb16;
    rgb16.bitsPerSample = 16;
    // Depth, photometric and compression vary together, with the fax compressions on the 1-bit
    // layouts, since they take no others.
    const Case cases[] = {
        { "bilevel, group 4", greyLayout(1, TiffPageLayout::WhiteIsZero), COMPRESSION_CCITTFAX4 },
        { "bilevel, group 3", greyLayout(1), COMPRESSION_CCITTFAX3 },
        { "bilevel, PackBits", greyLayout(1), COMPRESSION_PACKBITS },
        { "grey of 2 bits", greyLayout(2), COMPRESSION_LZW },
        { "grey of 4 bits, white is zero", greyLayout(4, TiffPageLayout::WhiteIsZero), COMPRESSION_NONE },
        { "grey of 8 bits", greyLayout(8), COMPRESSION_ADOBE_DEFLATE },
        { "grey of 16 bits", greyLayout(16), COMPRESSION_LZW },
        { "grey with alpha", greyAlpha, COMPRESSION_LZW },
        { "palette of 1 bit", paletteLayout(1), COMPRESSION_LZW },
        { "palette of 4 bits", paletteLayout(4), COMPRESSION_PACKBITS },
        { "palette of 8 bits", paletteLayout(8), COMPRESSION_LZW },
        { "RGB of 16 bits", rgb16, COMPRESSION_LZW },
    };
    test::TempFolder folder;
    // The case is taken by value because its layout receives the compression inside the loop.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.layout.compression = c.compression;
        // A width of 37 makes rows of less than 8 bits a pixel end inside a byte: 37 bits fill 4
        // bytes and 5 bits of a fifth. A mistake in the padding of rows would shift the pixels
        // below.
        const QImage picture = pictureFor(c.layout, QSize(37, 11));
        const TiffPageLayout resolved = TiffPageEncoder::resolved(picture, c.layout);
        // If the encoder fell back to another compression, the rest of the case would check
        // something else, so it stops here.
        ASSERT_EQ(resolved.compression, c.compression);
        EXPECT_TRUE(TiffPageSamples(picture, resolved).fits());
        const std::optional<QByteArray> bytes = TiffPageEncoder::encode(picture, c.layout);
        ASSERT_TRUE(bytes);
        const QString path = folder.filePath(QStringLiteral("page.tif"));
        QFile file(path);
        // The cases share one file name, so Truncate is needed to drop the bytes of a longer
        // earlier page.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(*bytes);
        // Closing flushes the bytes before the file is opened again by its path.
        file.close();
        const TiffFixtures::PageKind kind = TiffFixtures::kindOf(path);
        EXPECT_EQ(kind.photometric, c.layout.photometric);
        EXPECT_EQ(kind.bits, c.layout.bitsPerSample);
        EXPECT_EQ(kind.samples, c.layout.samplesPerPixel());
        EXPECT_EQ(kind.compression, c.compression);
        const QImage decoded = TiffFixtures::decoded(path);
        ASSERT_EQ(decoded.size(), picture.size());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // libtiff's RGBA reading multiplies the colours of an unassociated alpha by it.
                const QRgb expected = c.layout.hasAlpha() ? qPremultiply(picture.pixel(x, y)) : picture.pixel(x, y);
                // With alpha, the decoded pixel may come back plain or already multiplied. This is
                // the form to compare if it is plain; the check below also accepts the decoded
                // pixel as it stands.
                const QRgb got = c.layout.hasAlpha() ? qPremultiply(decoded.pixel(x, y)) : decoded.pixel(x, y);
                // Alpha is compared on its own, as multiplying the colours leaves it unchanged.
                ASSERT_EQ(qAlpha(decoded.pixel(x, y)), qAlpha(picture.pixel(x, y))) << x << "," << y;
                ASSERT_TRUE(got == expected || decoded.pixel(x, y) == expected) << x << "," << y;
            }
        }
    }
}

TEST(TiffPageEncoder, ALayoutFitsOnlyPixelsThatKeepTheirSamples)
{
    QImage colour(4, 2, QImage::Format_RGB32);
    // Grey 90 is a level of 8 bits. The levels of 4 bits are multiples of 17, and 90 lies between
    // 85 and 102; 1 bit has just 0 and 255.
    colour.fill(qRgb(90, 90, 90));
    EXPECT_TRUE(TiffPageSamples(colour, greyLayout(8)).fits());
    EXPECT_FALSE(TiffPageSamples(colour, greyLayout(4)).fits()) << "90 is no level of 4 bits";
    EXPECT_FALSE(TiffPageSamples(colour, greyLayout(1)).fits());
    // One pixel whose green is off by one is no longer grey, and that alone must spoil the fit.
    colour.setPixel(1, 1, qRgb(90, 91, 90));
    EXPECT_FALSE(TiffPageSamples(colour, greyLayout(8)).fits());

    QImage mono(3, 3, QImage::Format_RGB32);
    mono.fill(Qt::white);
    mono.setPixel(1, 1, qRgb(0, 0, 0));
    EXPECT_TRUE(TiffPageSamples(mono, greyLayout(1, TiffPageLayout::WhiteIsZero)).fits());
    mono.setPixel(2, 2, qRgb(128, 128, 128)); // a soft edge
    EXPECT_FALSE(TiffPageSamples(mono, greyLayout(1, TiffPageLayout::WhiteIsZero)).fits());

    const TiffPageLayout palette = paletteLayout(4);
    QImage inPalette = pictureFor(palette, QSize(5, 5));
    EXPECT_TRUE(TiffPageSamples(inPalette, palette).fits());
    // The 16 greens of this palette run from 255 down to 240, so a colour with green 2 cannot be
    // in it.
    inPalette.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_FALSE(TiffPageSamples(inPalette, palette).fits());

    QImage clear(2, 2, QImage::Format_ARGB32);
    // The grey 10 would fit 8 bits; it is the alpha of 100 that a layout without alpha would lose.
    clear.fill(qRgba(10, 10, 10, 100));
    EXPECT_FALSE(TiffPageSamples(clear, greyLayout(8)).fits());
    TiffPageLayout withAlpha = greyLayout(8);
    withAlpha.alpha = TiffPageLayout::Alpha::Unassociated;
    EXPECT_TRUE(TiffPageSamples(clear, withAlpha).fits());

    // 16-bit samples fit 8 bits only as widened 8-bit ones.
    QImage deep(2, 1, QImage::Format_RGBX64);
    auto* samples = reinterpret_cast<quint16*>(deep.scanLine(0));
    // Two pixels of four 16-bit samples make the 8 values. The byte 0x12 widens to 0x1212, so
    // 0x1234 cannot be restored from 8 bits, while 0x3434 further down is 0x34 widened.
    std::fill(samples, samples + 8, quint16(0x1234));
    TiffPageLayout rgb8;
    rgb8.alpha = TiffPageLayout::Alpha::None;
    EXPECT_FALSE(TiffPageSamples(deep, rgb8).fits());
    std::fill(samples, samples + 8, quint16(0x3434));
    EXPECT_TRUE(TiffPageSamples(deep, rgb8).fits());
}

// A fax compression goes with bilevel pages alone; JPEG with 8-bit ones without alpha.
TEST(TiffPageEncoder, ACompressionGoesOnlyWithTheLayoutsItTakes)
{
    // The same layout is changed step by step, so the order of the lines matters: a later check
    // relies on the fields set before it.
    TiffPageLayout layout = greyLayout(8);
    layout.compression = COMPRESSION_CCITTFAX4;
    EXPECT_EQ(TiffPageEncoder::writableCompression(layout), COMPRESSION_LZW);
    layout.bitsPerSample = 1;
    EXPECT_EQ(TiffPageEncoder::writableCompression(layout), COMPRESSION_CCITTFAX4);
    // The source here is bilevel with a fax compression. As RGB it has 8 bits a sample, which fax
    // cannot take, so LZW replaces it.
    TiffPageLayout rgb = layout.asRgb();
    EXPECT_EQ(rgb.photometric, TiffPageLayout::Rgb);
    EXPECT_EQ(rgb.bitsPerSample, 8);
    EXPECT_EQ(rgb.compression, COMPRESSION_LZW);
    // The layout still has 1 bit here, which is what rules JPEG out; the next step raises it to 8
    // bits and JPEG is accepted.
    layout.compression = COMPRESSION_JPEG;
    EXPECT_EQ(TiffPageEncoder::writableCompression(layout), COMPRESSION_LZW);
    layout.bitsPerSample = 8;
    EXPECT_EQ(TiffPageEncoder::writableCompression(layout), COMPRESSION_JPEG);
    layout.alpha = TiffPageLayout::Alpha::Unassociated;
    EXPECT_EQ(TiffPageEncoder::writableCompression(layout), COMPRESSION_LZW);
    // The layout still asks for JPEG, and an RGB page in JPEG is stored as YCbCr, unlike the LZW
    // one above.
    EXPECT_EQ(layout.asRgb().photometric, TiffPageLayout::YCbCr);
}

// What a page says of itself is read as it is; kinds the encoder does not write become RGB.
TEST(TiffPageEncoder, APageLayoutIsReadFromItsTags)
{
    test::TempFolder folder;
    struct Case
    {
        TiffFixtures::Kind kind;
        quint16 photometric;
        int bits;
        quint16 compression;
    };
    const Case cases[] = {
        { TiffFixtures::Kind::GreyLzw, TiffPageLayout::BlackIsZero, 8, COMPRESSION_LZW },
        { TiffFixtures::Kind::BilevelG4, TiffPageLayout::WhiteIsZero, 1, COMPRESSION_CCITTFAX4 },
        { TiffFixtures::Kind::Palette, TiffPageLayout::Palette, 4, COMPRESSION_LZW },
        { TiffFixtures::Kind::JpegRgb, TiffPageLayout::Rgb, 8, COMPRESSION_JPEG },
        { TiffFixtures::Kind::Rgb16, TiffPageLayout::Rgb, 16, COMPRESSION_LZW },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TiffFixtures::nameOf(c.kind));
        const QString path = TiffFixtures::kindTiff(folder.filePath(QStringLiteral("kind.tif")), c.kind);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<TiffStructure> tiff = TiffStructure::parse(file.readAll());
        ASSERT_TRUE(tiff);
        const std::optional<TiffStructure::Directory> page = tiff->directory(tiff->firstDirectory());
        ASSERT_TRUE(page);
        const TiffPageLayout layout = TiffPageLayout::of(*tiff, *page);
        EXPECT_EQ(layout.photometric, c.photometric);
        EXPECT_EQ(layout.bitsPerSample, c.bits);
        EXPECT_EQ(layout.compression, c.compression);
        EXPECT_EQ(layout.alpha, TiffPageLayout::Alpha::None);
        // A palette of 4 bits has 16 entries of three values, hence 48; the other kinds must leave
        // the map empty.
        EXPECT_EQ(layout.colourMap.size(), c.photometric == TiffPageLayout::Palette ? 48u : 0u);
    }
}

// A page keeps the height of its source's strips (each strip is compressed on its own), unless JPEG
// needs whole blocks of rows.
TEST(TiffPageEncoder, APageKeepsTheHeightOfItsStrips)
{
    test::TempFolder folder;
    // The picture is 40 rows high, so 500 rows a strip come out as 40. JPEG codes blocks of 8
    // rows: 16 is kept and 5 is not. A written value of 0 means that some other height is
    // expected, whichever it is.
    for (const auto& [compression, asked, written] :
        { std::tuple { quint16(COMPRESSION_LZW), 5u, 5u }, std::tuple { quint16(COMPRESSION_LZW), 500u, 40u },
            std::tuple { quint16(COMPRESSION_JPEG), 16u, 16u }, std::tuple { quint16(COMPRESSION_JPEG), 5u, 0u } }) {
        SCOPED_TRACE(std::to_string(compression) + ", " + std::to_string(asked));
        TiffPageLayout layout = greyLayout(8);
        layout.compression = compression;
        layout.rowsPerStrip = asked;
        const std::optional<QByteArray> bytes = TiffPageEncoder::encode(pictureFor(layout, QSize(64, 40)), layout);
        ASSERT_TRUE(bytes);
        const QString path = folder.write(QStringLiteral("strips.tif"), *bytes);
        // The handle closes itself even when an assertion leaves the test early.
        const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
            TIFFOpen(QFile::encodeName(path).constData(), "r"), &TIFFClose);
        ASSERT_TRUE(tiff);
        std::uint32_t rows = 0;
        TIFFGetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, &rows);
        if (written)
            EXPECT_EQ(rows, written);
        else
            EXPECT_NE(rows, asked);
    }
}

} // namespace tiffpageencoder
} // namespace mervane::core
