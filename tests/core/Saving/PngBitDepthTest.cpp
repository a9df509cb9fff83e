// Pictures of few colours or grey levels written in fewer bits than 8: the packing of such rows, the
// choice between grey samples and a palette, and for a table of pictures the colour type and depth
// the encoder chooses, each file read back pixel-exact by the program's own check, Qt's reader and
// the imaging library (odd widths, whose last byte has bits to spare, transparency with palettes,
// grey with alpha, 16 bits), the same whatever the threads; and the EXIF, XMP and colour profile
// of a save in the file whatever its colour type.
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/Png/PngFileEncoder.h"
#include "core/Saving/Png/PngGreyLevels.h"
#include "core/Saving/Png/PngPalette.h"
#include "core/Saving/Png/PngReadBack.h"
#include "core/Saving/Png/PngSamplePacker.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <Magick++.h>

#include <QColorSpace>
#include <QRgba64>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mervane::test {
namespace {

using core::ParallelPngEncoder;
using core::PngGreyLevels;
using core::PngSamplePacker;

// One row to pack: `values` holds a sample a byte, `bytes` the packed row expected for them, which
// is values × depth / 8 bytes rounded up.
struct PackCase
{
    int depth;
    std::vector<std::uint8_t> values;
    std::vector<std::uint8_t> bytes;
};

TEST(PngSamplePacker, PacksTheLeftmostSampleHighestAndZeroesTheBitsToSpare)
{
    // Worked out by hand: 1 0 1 1 0 0 0 1 in 1 bit is 10110001, 0xB1; 3 2 1 0 in 2 bits is 11 10
    // 01 00, 0xE4, and a fifth sample 3 opens a new byte as 11 000000, 0xC0. The row of 8 bits
    // must come out unchanged.
    const PackCase cases[] = {
        { 1, { 1, 0, 1, 1, 0, 0, 0, 1 }, { 0xB1 } },
        { 1, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1 }, { 0xFF, 0xA0 } },
        { 1, { 1 }, { 0x80 } },
        { 2, { 3, 2, 1, 0, 3 }, { 0xE4, 0xC0 } },
        { 2, { 1, 2, 3 }, { 0x6C } },
        { 4, { 0xA, 0x5, 0xF }, { 0xA5, 0xF0 } },
        { 4, { 0x1, 0x2, 0x3, 0x4 }, { 0x12, 0x34 } },
        { 8, { 7, 200, 0 }, { 7, 200, 0 } },
    };
    for (const PackCase& row : cases) {
        SCOPED_TRACE(testing::Message() << row.depth << " bits, " << row.values.size() << " samples");
        // Longer than the packed row and filled with 0x55, so that a write past its end shows in
        // the byte after it, and so that spare bits left unwritten do not pass for zeroes.
        std::vector<std::uint8_t> out(row.bytes.size() + 2, 0x55);
        PngSamplePacker::pack(row.values.data(), row.values.size(), row.depth, out.data());
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + std::ptrdiff_t(row.bytes.size())), row.bytes);
        EXPECT_EQ(out[row.bytes.size()], 0x55) << "wrote past the row";
        // In place, as the encoder packs a row.
        std::vector<std::uint8_t> inPlace = row.values;
        // Source and destination are the same buffer here. That can work because a packed byte
        // never lies beyond the samples it is made from; a packer that wrote ahead of its reading
        // would spoil samples still to come. The bytes after the packed row are not compared, as
        // they may keep old samples.
        PngSamplePacker::pack(inPlace.data(), inPlace.size(), row.depth, inPlace.data());
        EXPECT_EQ(
            std::vector<std::uint8_t>(inPlace.begin(), inPlace.begin() + std::ptrdiff_t(row.bytes.size())), row.bytes);
    }
    // Both sides of each limit: a depth of n bits names 2^n entries, and PNG has depths of 1, 2, 4
    // and 8 only, so 5 entries go straight from 2 bits to 4 and 17 from 4 to 8.
    EXPECT_EQ(PngSamplePacker::depthForEntries(1), 1);
    EXPECT_EQ(PngSamplePacker::depthForEntries(2), 1);
    EXPECT_EQ(PngSamplePacker::depthForEntries(3), 2);
    EXPECT_EQ(PngSamplePacker::depthForEntries(4), 2);
    EXPECT_EQ(PngSamplePacker::depthForEntries(5), 4);
    EXPECT_EQ(PngSamplePacker::depthForEntries(16), 4);
    EXPECT_EQ(PngSamplePacker::depthForEntries(17), 8);
    EXPECT_EQ(PngSamplePacker::depthForEntries(256), 8);
}

// The grey levels of a picture and the form expected for them. The order of `levels` matters:
// histogramOf makes the last one the commonest, and the test expects that one as the first palette
// entry.
struct GreyCase
{
    const char* name;
    std::vector<int> levels;
    int depth;
    bool palette;
};

PngGreyLevels::Histogram histogramOf(const std::vector<int>& levels)
{
    PngGreyLevels::Histogram pixels {};
    // Counts of 1, 2, 3 and so on, so no two levels tie and the commonest is certain: { 3, 250 }
    // gives one pixel of 3 and two of 250.
    for (std::size_t i = 0; i < levels.size(); ++i)
        pixels[std::size_t(levels[i])] += i + 1; // the later levels of the list are the commoner
    return pixels;
}

TEST(PngGreyLevels, GreySamplesWhereTheLevelsLieOnTheirStepsElseAPaletteOfFewerBits)
{
    // Grey samples of 4 bits stand for multiples of 17 (255 / 15). `offSixteen` is 3, 19, 35 up to
    // 243, nearly all of them between those steps, yet few enough for a palette of 4 bits.
    std::vector<int> sixteenths, offSixteen, offSeventeen, all;
    for (int i = 0; i < 16; ++i) {
        sixteenths.push_back(i * 17);
        offSixteen.push_back(i * 16 + 3);
    }
    // Copied before 254 is added, so that the two lists differ by just the seventeenth level, the
    // one that no longer fits 16 entries.
    offSeventeen = offSixteen;
    offSeventeen.push_back(254);
    for (int i = 0; i < 256; ++i)
        all.push_back(i);
    // Steps are 255 apart in 1 bit, 85 in 2 and 17 in 4. A palette is expected only where it saves
    // bits: { 85, 170 } needs 2 bits as samples but 1 as two entries, while { 0, 85, 255 } needs 2
    // bits either way and stays grey. Seventeen levels off the steps need 8 bits either way, so
    // they stay grey too.
    const GreyCase cases[] = {
        { "black and white", { 0, 255 }, 1, false },
        { "black alone", { 0 }, 1, false },
        { "white alone", { 255 }, 1, false },
        { "quarters", { 0, 85, 170, 255 }, 2, false },
        { "two quarters", { 85, 170 }, 1, true },
        { "three quarters", { 0, 85, 255 }, 2, false },
        { "sixteenths", sixteenths, 4, false },
        { "one level off the steps", { 100 }, 1, true },
        { "two levels off the steps", { 3, 250 }, 1, true },
        { "three levels on the steps of 4 bits", { 0, 17, 34 }, 2, true },
        { "sixteen levels off the steps", offSixteen, 4, true },
        { "seventeen levels off the steps", offSeventeen, 8, false },
        { "every level", all, 8, false },
    };
    for (const GreyCase& row : cases) {
        SCOPED_TRACE(row.name);
        const PngGreyLevels grey(histogramOf(row.levels));
        EXPECT_EQ(grey.bitDepth(), row.depth);
        EXPECT_EQ(grey.isPalette(), row.palette);
        // At 8 bits the samples already are the bytes of the row, so there is nothing to recode or
        // pack; at lower depths codeOf gives the value to write.
        EXPECT_EQ(grey.keepsSamples(), row.depth == 8);
        if (row.palette) {
            const QByteArray entries = grey.paletteData();
            // Three bytes an entry, red, green and blue, as a PLTE chunk holds them, and no entry
            // for a level that the picture lacks.
            ASSERT_EQ(entries.size(), qsizetype(row.levels.size()) * 3);
            // The commonest level first; each level names its own entry.
            EXPECT_EQ(uchar(entries[0]), row.levels.back());
            for (const int level : row.levels) {
                // With a palette the code is an index, which has to fit the depth and lead back to
                // the same level in all three samples of its entry.
                const int entry = grey.codeOf(std::uint8_t(level));
                ASSERT_LT(entry, 1 << row.depth);
                EXPECT_EQ(uchar(entries[entry * 3]), level);
                EXPECT_EQ(uchar(entries[entry * 3 + 1]), level);
                EXPECT_EQ(uchar(entries[entry * 3 + 2]), level);
            }
        } else if (row.depth < 8) {
            // Without a palette the code is a sample, which a reader scales back to 8 bits as code
            // × 255 / (2^depth − 1): in 2 bits, code 2 gives 510 / 3 = 170. The level must come
            // back exactly.
            for (const int level : row.levels)
                EXPECT_EQ(grey.codeOf(std::uint8_t(level)) * 255 / ((1 << row.depth) - 1), level);
        }
    }
}

TEST(PngPalette, HasTheFewestBitsAndTheCommonestColourFirst)
{
    // Pairs of a number of colours and the depth expected for it, at both sides of the limits of
    // 2, 4 and 16 entries and at the largest palette, 256.
    for (const auto& [colours, depth] : { std::pair(1, 1), std::pair(2, 1), std::pair(3, 2), std::pair(4, 2),
             std::pair(5, 4), std::pair(16, 4), std::pair(17, 8), std::pair(256, 8) }) {
        // Colour i on the first i pixels of row i, the background on all the others.
        QImage picture(256, 260, QImage::Format_RGB32);
        // The background stays the commonest even with 256 colours: the others then take 1 + 2 + …
        // + 255 = 32640 of the 66560 pixels, and none more than 255.
        picture.fill(qRgb(250, 240, 200));
        // Blue is 3 in these colours and 200 in the background, so none of them can coincide with
        // it, and red tells them apart from one another.
        const auto colourOf = [](int i) { return qRgb(i, 255 - i, 3); };
        for (int i = 1; i < colours; ++i)
            for (int x = 0; x < i; ++x)
                picture.setPixel(x, i, colourOf(i));
        // The order of the entries must not depend on how the counting is shared among threads.
        for (const int threads : { 1, 3 }) {
            const std::optional<core::PngPalette> palette = core::PngPalette::of(picture, true, threads);
            ASSERT_TRUE(palette);
            ASSERT_EQ(palette->size(), colours);
            EXPECT_EQ(palette->bitDepth(), depth) << colours;
            EXPECT_EQ(palette->colours().front(), qRgb(250, 240, 200)) << colours;
            // Colour i covers i pixels, so after the background the entries run from the highest i
            // down: with 5 colours, entries 1 to 4 are colours 4, 3, 2 and 1.
            for (int entry = 1; entry < colours; ++entry)
                EXPECT_EQ(palette->colours()[std::size_t(entry)], colourOf(colours - entry)) << colours;
        }
    }
}

// A picture of `width` × `height` whose pixels are given by their position.
QImage pictureOf(int width, int height, QImage::Format format, const std::function<QRgb(int, int)>& pixel)
{
    // Drawn in ARGB32 whatever the format asked for, so that `pixel` can give plain,
    // unpremultiplied colours; the conversion at the end premultiplies, drops alpha or widens the
    // samples to 16 bits as the format needs.
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, pixel(x, y));
    return picture.convertToFormat(format);
}

// `count` colours, scattered so that each appears, `alpha` for the first of them when set.
QImage coloursPicture(int width, int height, int count, QImage::Format format = QImage::Format_RGB32, int alpha = 255)
{
    return pictureOf(width, height, format, [=](int x, int y) {
        // The first row alone has each index as long as `count` is no multiple of 7 and no more
        // than the width, which holds for the tables below: with 3 colours, x = 0, 1, 2 gives 0,
        // 1, 2. A new picture must keep to this, or it has fewer colours than its case says.
        const int i = (x * 7 + y * 13 + x * y) % count;
        // The max keeps a single colour from dividing by zero. Up to 256 colours red alone differs
        // for each index; with 257, indices 0 and 1 both have red 0 and differ in green. Index 0
        // is blue, not grey, so these pictures never qualify for grey samples.
        return qRgba(i * 255 / std::max(1, count - 1), (i * 53) % 256, 200 - i % 200, i == 0 ? alpha : 255);
    });
}

QImage greyPicture(int width, int height, const std::vector<int>& levels, QImage::Format format)
{
    return pictureOf(width, height, format, [&](int x, int y) {
        // Each row starts three levels further on, so a picture narrower than the list, such as
        // the one 3 pixels wide with four levels, still shows them all over its rows.
        const int level = levels[std::size_t(x + y * 3) % levels.size()];
        return qRgb(level, level, level);
    });
}

// Pixel equality of two pictures at 16 bits a sample, whatever their formats and colour spaces.
bool sameDeepPixels(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGBA64);
    const QImage right = b.convertToFormat(QImage::Format_RGBA64);
    // Two null pictures have equal sizes, so without the null check a failed decoding could pass
    // as equal.
    if (left.isNull() || left.size() != right.size())
        return false;
    for (int y = 0; y < left.height(); ++y) {
        // Eight bytes a pixel, four samples of 16 bits.
        if (std::memcmp(left.constScanLine(y), right.constScanLine(y), std::size_t(left.width()) * 8) != 0)
            return false;
    }
    return true;
}

// A picture and the form its file should take. The picture is a function, so that it is drawn when
// its test runs and not while the table is set up. Colour types are PNG's own numbers: 0 grey, 2
// RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha.
struct DepthCase
{
    const char* name;
    std::function<QImage()> picture;
    int colourType;
    int bitDepth;
    bool transparency = false; // a tRNS chunk
};

class PngDepth : public ::testing::TestWithParam<DepthCase>
{ };

// Every row's bits after its last sample, of a file without filters (the rows of fewer bits than 8).
bool spareBitsAreZero(const QByteArray& png, int width, int height, int bitsPerPixel)
{
    // The IDAT chunks of a file carry one zlib stream cut into parts, so they are joined in file
    // order before inflating.
    QByteArray stream;
    for (const PngChunk& chunk : pngChunks(png, "IDAT"))
        stream += png.mid(chunk.data(), chunk.length);
    // Rounded up to whole bytes: 13 pixels of 1 bit take 2 bytes. Each row in the stream has one
    // more byte in front, its filter type.
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(bitsPerPixel) + 7) / 8;
    std::vector<Bytef> rows(std::size_t(height) * (rowBytes + 1));
    // Holds the room available before the call and the bytes written after it; anything but an
    // exact fit means that the rows are not laid out as expected.
    uLongf size = uLongf(rows.size());
    if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())) != Z_OK
        || size != rows.size())
        return false;
    // From 0 to 7 bits, at the low end of the last byte: 13 pixels of 1 bit leave 16 − 13 = 3, a
    // mask of 7. With none to spare the mask is 0 and just the filter type is checked.
    const int spare = int(rowBytes * 8 - std::size_t(width) * std::size_t(bitsPerPixel));
    for (int y = 0; y < height; ++y) {
        const Bytef* row = rows.data() + std::size_t(y) * (rowBytes + 1);
        // With the filter byte at index 0, the last byte of the row is at `rowBytes`, not one
        // before it. A filtered row would hold differences instead of samples, so a filter type
        // other than 0 fails as well.
        if (row[0] != 0 || (row[rowBytes] & ((1 << spare) - 1)) != 0)
            return false;
    }
    return true;
}

// The picture's samples as the imaging library reads the file (RGBA, 16 bits or 8), beside the
// picture's own, not premultiplied.
::testing::AssertionResult magickReadsTheSamePixels(const QByteArray& png, const QImage& picture, bool deep)
{
    core::ensureMagickInitialized();
    Magick::Image image;
    if (!core::MagickBlobReader::read(image, png, QStringLiteral(".png")))
        return ::testing::AssertionFailure() << "the imaging library does not read it";
    // Has to come before the pixels are written out: the buffer below has the size of `picture`,
    // and a larger image would run past its end.
    if (int(image.columns()) != picture.width() || int(image.rows()) != picture.height())
        return ::testing::AssertionFailure() << "another size";
    // Both formats keep red, green, blue and alpha in the order of the "RGBA" map, and their lines
    // have no padding at 4 or 8 bytes a pixel, so the library can fill the whole picture in one
    // go. The colour under a fully transparent pixel is compared too.
    const QImage expected = picture.convertToFormat(deep ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    QImage read(picture.size(), deep ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    image.write(
        0, 0, image.columns(), image.rows(), "RGBA", deep ? Magick::ShortPixel : Magick::CharPixel, read.bits());
    for (int y = 0; y < picture.height(); ++y) {
        if (std::memcmp(read.constScanLine(y), expected.constScanLine(y), std::size_t(expected.bytesPerLine())) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

TEST_P(PngDepth, TakesTheFewestBitsAndReadsBackExactly)
{
    const DepthCase& row = GetParam();
    const QImage picture = row.picture();
    const std::optional<QByteArray> png = ParallelPngEncoder::encode(picture, 3);
    const std::optional<QByteArray> alone = ParallelPngEncoder::encode(picture, 1);
    ASSERT_TRUE(png && alone);
    EXPECT_EQ(*png, *alone);
    // Fixed places in a PNG: 8 bytes of signature, 4 of length and 4 of type put the IHDR data at
    // 16; width and height take 8 bytes, then comes the depth at 24 and the colour type at 25.
    EXPECT_EQ(int(png->at(25)), row.colourType);
    EXPECT_EQ(int(png->at(24)), row.bitDepth);
    // Alpha of a palette goes in tRNS; grey with alpha keeps it in its samples and so has no such
    // chunk.
    EXPECT_EQ(pngChunks(*png, "tRNS").size(), row.transparency ? 1 : 0);
    EXPECT_EQ(pngChunks(*png, "PLTE").size(), row.colourType == 3 ? 1 : 0);
    EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
    // Below 8 bits these files have one sample a pixel, grey or an index, so the depth is also the
    // number of bits a pixel.
    if (row.bitDepth < 8) {
        EXPECT_TRUE(spareBitsAreZero(*png, picture.width(), picture.height(), row.bitDepth));
    }

    const bool deep = row.bitDepth == 16;
    const QImage decoded = decodedPng(*png);
    ASSERT_EQ(decoded.size(), picture.size());
    EXPECT_TRUE(deep ? sameDeepPixels(decoded, picture) : samePixels(decoded, picture));
    EXPECT_TRUE(magickReadsTheSamePixels(*png, picture, deep));
}

const std::vector<int> quarters { 0, 85, 170, 255 };
const std::vector<int> sixteenths { 0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255 };
// None is a multiple of 17, so grey samples would need 8 bits, where a palette of three entries
// takes 2.
const std::vector<int> offSteps { 10, 100, 200 };

// Colour counts on both sides of the limits of a palette's depths, up to 256 and the 257 that no
// longer fit, and widths whose rows end inside a byte.
const DepthCase depthCases[] = {
    { "OneColour", [] { return coloursPicture(37, 5, 1); }, 3, 1 },
    { "TwoColours", [] { return coloursPicture(1601, 40, 2); }, 3, 1 },
    { "TwoColoursOddWidth", [] { return coloursPicture(13, 9, 2); }, 3, 1 },
    { "ThreeColours", [] { return coloursPicture(7, 6, 3); }, 3, 2 },
    { "FourColoursOddWidth", [] { return coloursPicture(1023, 30, 4); }, 3, 2 },
    { "FiveColours", [] { return coloursPicture(9, 9, 5); }, 3, 4 },
    { "SixteenColoursOddWidth", [] { return coloursPicture(301, 40, 16); }, 3, 4 },
    { "SeventeenColours", [] { return coloursPicture(64, 40, 17); }, 3, 8 },
    { "Exactly256Colours", [] { return coloursPicture(256, 64, 256); }, 3, 8 },
    { "MoreThan256Colours", [] { return coloursPicture(257, 64, 257); }, 2, 8 },
    { "FewColoursWithTransparency", [] { return coloursPicture(123, 17, 3, QImage::Format_ARGB32, 0); }, 3, 2, true },
    { "FewColoursHalfTransparentPremultiplied",
        [] { return coloursPicture(45, 11, 12, QImage::Format_ARGB32_Premultiplied, 128); }, 3, 4, true },
    { "BlackAndWhite",
        [] {
            return greyPicture(1001, 30, { 0, 255 }, QImage::Format_RGB32);
        },
        0, 1 },
    { "BlackAndWhiteGreyFormat",
        [] {
            return greyPicture(5, 3, { 0, 255 }, QImage::Format_Grayscale8);
        },
        0, 1 },
    { "GreyQuarters", [] { return greyPicture(3, 7, quarters, QImage::Format_RGB32); }, 0, 2 },
    { "GreySixteenths", [] { return greyPicture(77, 9, sixteenths, QImage::Format_Grayscale8); }, 0, 4 },
    { "GreyOffTheSteps", [] { return greyPicture(11, 4, offSteps, QImage::Format_Grayscale8); }, 3, 2 },
    { "GreyOffTheStepsInColourFormat", [] { return greyPicture(11, 4, offSteps, QImage::Format_ARGB32); }, 3, 2 },
    { "GreyPhoto", [] { return photoLikeImage(200, 150, true); }, 0, 8 },
    { "GreyWithAlpha",
        [] {
            // 70 shades by 50 alphas make 3500 different pixels, too many for a palette, so alpha
            // stays beside the grey.
            return pictureOf(
                70, 50, QImage::Format_ARGB32, [](int x, int y) { return qRgba(x * 3, x * 3, x * 3, y * 5); });
        },
        4, 8 },
    { "GreyWithAlphaOfFewColours",
        [] {
            // Nine shades with one alpha are nine entries: a palette of 4 bits with tRNS beats 16
            // bits a pixel of grey and alpha.
            return pictureOf(
                9, 5, QImage::Format_ARGB32, [](int x, int) { return qRgba(x * 20, x * 20, x * 20, 100); });
        },
        3, 4, true },
    { "Deep",
        [] {
            return pictureOf(30, 20, QImage::Format_RGBA64, [](int x, int y) { return qRgba(x * 8, y * 12, 9, 255); });
        },
        2, 16 },
    { "DeepGrey",
        [] {
            // Two levels would fit in 1 bit, but a picture in a 16-bit format is expected to keep
            // its depth.
            return greyPicture(9, 9, { 0, 255 }, QImage::Format_Grayscale16);
        },
        0, 16 },
};

INSTANTIATE_TEST_SUITE_P(PngBitDepth, PngDepth, ::testing::ValuesIn(depthCases),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// A picture with the form expected for its file twice over, as a colour profile can change the
// choice.
struct MetadataCase
{
    const char* name;
    std::function<QImage()> picture;
    // The colour type and depth without a colour profile, and with one for RGB (which no grey PNG
    // carries).
    int colourType;
    int bitDepth;
    int profiledColourType;
    int profiledBitDepth;
};

class PngDepthMetadata : public ::testing::TestWithParam<MetadataCase>
{ };

// A big-endian EXIF block of one entry: orientation 1.
QByteArray smallExif()
{
    // The length is given because the block contains zero bytes, at the first of which a plain C
    // string would end. It is 8 bytes of header, 2 of entry count, 12 of entry and 4 of offset to
    // the next directory.
    return QByteArray("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x01\0\0\0\0\0\0", 26);
}

TEST_P(PngDepthMetadata, ExifXmpAndTheProfileGoWithEveryColourType)
{
    const MetadataCase& row = GetParam();
    const QImage picture = row.picture();
    for (const bool profile : { false, true }) {
        SCOPED_TRACE(profile ? "with a colour profile" : "without a colour profile");
        core::PictureMetadata metadata;
        metadata.Exif = smallExif();
        metadata.Xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
        if (profile)
            metadata.Icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
        const std::optional<QByteArray> png = core::PngFileEncoder::encode(picture, metadata);
        ASSERT_TRUE(png);
        EXPECT_EQ(int(png->at(25)), profile ? row.profiledColourType : row.colourType);
        EXPECT_EQ(int(png->at(24)), profile ? row.profiledBitDepth : row.bitDepth);
        EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));

        const core::PictureMetadata read = core::PngMetadata::read(*png);
        EXPECT_EQ(read.Exif, metadata.Exif);
        EXPECT_EQ(read.Xmp, metadata.Xmp);
        // Without a profile this also requires that none is read back.
        EXPECT_EQ(read.Icc, metadata.Icc);
        // Before the palette and the image data, where readers take them.
        const QList<PngChunk> chunks = pngChunks(*png);
        // Starting values past either end: the first PLTE or IDAT lowers one, and each metadata
        // chunk raises the other, so a single comparison covers the order of them all.
        qsizetype firstData = chunks.size();
        qsizetype lastMetadata = -1;
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            const QByteArray& type = chunks[i].type;
            if (type == "PLTE" || type == "IDAT")
                firstData = std::min(firstData, i);
            if (type == "eXIf" || type == "iTXt" || type == "iCCP" || type == "sRGB")
                lastMetadata = i;
        }
        EXPECT_LT(lastMetadata, firstData);

        const QImage decoded = decodedPng(*png);
        ASSERT_EQ(decoded.size(), picture.size());
        // A picture saved without a profile is expected to read back as sRGB.
        EXPECT_EQ(decoded.colorSpace(), profile ? QColorSpace(QColorSpace::AdobeRgb) : QColorSpace(QColorSpace::SRgb));
        EXPECT_TRUE(row.bitDepth == 16 ? sameDeepPixels(decoded, picture) : samePixels(decoded, picture));
    }
}

// With an RGB profile, grey turns into a palette of the same depth, since even 8-bit grey has at
// most 256 levels. Where a palette cannot serve, it becomes RGB: grey with alpha has too many
// different pixels (4 to 6), and 16-bit samples do not fit in palette entries (0 to 2). Pictures
// already in a palette or RGB keep their form.
const MetadataCase metadataCases[] = {
    { "BlackAndWhite",
        [] {
            return greyPicture(101, 7, { 0, 255 }, QImage::Format_RGB32);
        },
        0, 1, 3, 1 },
    { "GreyQuarters", [] { return greyPicture(33, 7, quarters, QImage::Format_RGB32); }, 0, 2, 3, 2 },
    { "GreySixteenths", [] { return greyPicture(77, 9, sixteenths, QImage::Format_Grayscale8); }, 0, 4, 3, 4 },
    { "GreyOffTheSteps", [] { return greyPicture(11, 4, offSteps, QImage::Format_Grayscale8); }, 3, 2, 3, 2 },
    { "GreyPhoto", [] { return photoLikeImage(90, 60, true); }, 0, 8, 3, 8 },
    { "GreyPhotoInGreyFormat", [] { return photoLikeImage(90, 60, true).convertToFormat(QImage::Format_Grayscale8); },
        0, 8, 3, 8 },
    { "FewColoursWithTransparency", [] { return coloursPicture(123, 17, 3, QImage::Format_ARGB32, 0); }, 3, 2, 3, 2 },
    { "Exactly256Colours", [] { return coloursPicture(256, 64, 256); }, 3, 8, 3, 8 },
    { "Photo", [] { return photoLikeImage(90, 60, false); }, 2, 8, 2, 8 },
    { "GreyWithAlpha",
        [] {
            return pictureOf(
                70, 50, QImage::Format_ARGB32, [](int x, int y) { return qRgba(x * 3, x * 3, x * 3, y * 5); });
        },
        4, 8, 6, 8 },
    { "Deep",
        [] {
            return pictureOf(30, 20, QImage::Format_RGBA64, [](int x, int y) { return qRgba(x * 8, y * 12, 9, 255); });
        },
        2, 16, 2, 16 },
    { "DeepGrey",
        [] {
            return greyPicture(9, 9, { 0, 255 }, QImage::Format_Grayscale16);
        },
        0, 16, 2, 16 },
};

INSTANTIATE_TEST_SUITE_P(PngBitDepth, PngDepthMetadata, ::testing::ValuesIn(metadataCases),
    [](const ::testing::TestParamInfo<MetadataCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mervane::test
