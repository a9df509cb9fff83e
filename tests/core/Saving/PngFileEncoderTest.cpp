// PNG outputs of imaging-library pictures, encoded by the program's own encoder: the depth and
// kind of the pixels, the colour profile, EXIF, XMP, resolution and the picture's own texts.
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/MagickBlobReader.h"
#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Png/PngMetadata.h"
#include "core/Saving/Png/PngReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <Magick++.h>

#include <QColorSpace>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using core::ImageFileEncoder;

// The extension tells the reader which format the bytes are in. A failed read is recorded without
// stopping the test, so the caller goes on with whatever the image then holds.
Magick::Image pngFileMagickOf(const QByteArray& bytes, const char* extension)
{
    core::ensureMagickInitialized();
    Magick::Image image;
    EXPECT_TRUE(core::MagickBlobReader::read(image, bytes, QString::fromLatin1(extension)));
    return image;
}

// The chunk types of a PNG file in order, the image data once.
QList<QByteArray> pngFileChunkTypes(const QByteArray& png)
{
    QList<QByteArray> types;
    // Chunks start after the 8-byte signature. Each takes 12 bytes besides its data (length, type
    // and checksum of 4 bytes each), so a 13-byte IHDR at 8 puts the next chunk at 33. The loop
    // needs those 12 bytes to be there before it reads a length or a type.
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        // Just IDAT chunks that follow one another are merged. Another type written twice, or
        // image data broken up by another chunk, shows up twice in the list and fails a comparison
        // with the expected order.
        if (types.isEmpty() || types.last() != type || type != "IDAT")
            types.append(type);
        at += qsizetype(length) + 12;
    }
    return types;
}

// Decodes through Qt instead of the program's own reader, so the checks don't depend on the code
// under test. A file that can't be decoded gives a null picture.
QImage pngFileDecoded(const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "png").read();
}

TEST(PngFileEncoder, ASixteenBitPictureKeepsItsSamples)
{
    // The samples stay below 65536 (at most 62468, 58094 and 62937), so none wraps. Most are no
    // multiple of 257, the form an 8-bit value takes when widened to 16 bits, so a detour through
    // 8 bits would change them.
    QImage deep(40, 30, QImage::Format_RGBA64);
    for (int y = 0; y < deep.height(); ++y) {
        auto* line = reinterpret_cast<QRgba64*>(deep.scanLine(y));
        for (int x = 0; x < deep.width(); ++x)
            line[x] = qRgba64(quint16(x * 1601 + y), quint16(y * 2003 + 7), quint16((x ^ y) * 999), 65535);
    }
    const std::optional<QByteArray> png
        = ImageFileEncoder::encode(pngFileMagickOf(encoded(deep, "png"), ".png"), ".png");
    ASSERT_TRUE(png);
    // IHDR comes first, so its fields lie at fixed places: 8 bytes of signature, 8 of length and
    // type and 8 of width and height put the bit depth at 24 and the colour type at 25.
    EXPECT_EQ(int(png->at(24)), 16);
    EXPECT_EQ(int(png->at(25)), 2); // RGB: every pixel is opaque
    // Both pictures need the same layout of 8 bytes a pixel for the rows to be compared as memory.
    // The size is asserted first because the loop takes its bounds from the original and would
    // otherwise read beyond a smaller result.
    const QImage back = pngFileDecoded(*png).convertToFormat(QImage::Format_RGBA64);
    ASSERT_EQ(back.size(), deep.size());
    for (int y = 0; y < deep.height(); ++y)
        EXPECT_EQ(std::memcmp(back.constScanLine(y), deep.constScanLine(y), std::size_t(deep.width()) * 8), 0) << y;
}

// Everything is put on the image itself, since the encoder is given nothing but the image and the
// extension. The chunk list is compared whole, so an extra, missing or misplaced chunk fails.
TEST(PngFileEncoder, ThePicturesTextsResolutionAndMetadataGoWithIt)
{
    core::ensureMagickInitialized();
    Magick::Image source = pngFileMagickOf(encoded(gradientImage(64, 48), "jpeg", 90), ".jpg");
    source.comment("taken at dawn");
    source.resolutionUnits(Magick::PixelsPerInchResolution);
    source.density(Magick::Geometry(300, 300));
    core::PictureMetadata metadata;
    metadata.Xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    metadata.Icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    metadata.applyTo(source);

    const std::optional<QByteArray> png = ImageFileEncoder::encode(source, ".png");
    ASSERT_TRUE(png);
    EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
    const QList<QByteArray> types = pngFileChunkTypes(*png);
    // The profile in place of the sRGB chunks; nothing but the picture's own text of the imaging
    // library's properties (no dates, no copies of EXIF).
    EXPECT_EQ(types, (QList<QByteArray> { "IHDR", "iCCP", "pHYs", "iTXt", "tEXt", "IDAT", "IEND" }));
    const QImage decoded = pngFileDecoded(*png);
    const QStringList keys = decoded.textKeys();
    // The key may be spelt in either case, but the anchors keep out longer keys that merely
    // contain the word. A missing key gives -1, which the assertion stops before it is used as an
    // index.
    const qsizetype comment
        = keys.indexOf(QRegularExpression(QStringLiteral("^comment$"), QRegularExpression::CaseInsensitiveOption));
    ASSERT_GE(comment, 0);
    EXPECT_EQ(decoded.text(keys.at(comment)), QStringLiteral("taken at dawn"));
    // PNG stores the resolution per metre: 300 / 0.0254 = 11811.02, rounded to 11811.
    EXPECT_EQ(decoded.dotsPerMeterX(), 11811);
    EXPECT_EQ(decoded.colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    EXPECT_EQ(core::PngMetadata::read(*png).Xmp, metadata.Xmp);
}

TEST(PngFileEncoder, WithoutAProfileTheFileSaysSrgbAndGreyStaysGrey)
{
    // The largest value is 29 * 8 + 19 = 251, so the ramp fits a byte without wrapping.
    QImage grey(30, 20, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.scanLine(y)[x] = uchar(x * 8 + y);
    const std::optional<QByteArray> png
        = ImageFileEncoder::encode(pngFileMagickOf(encoded(grey, "png"), ".png"), ".png");
    ASSERT_TRUE(png);
    EXPECT_EQ(int(png->at(25)), 0);
    EXPECT_EQ(int(png->at(24)), 8);
    // The two colour-space chunks exclude each other: a picture without a profile is declared sRGB
    // and must not carry an embedded profile as well.
    EXPECT_TRUE(pngFileChunkTypes(*png).contains("sRGB"));
    EXPECT_FALSE(pngFileChunkTypes(*png).contains("iCCP"));
    EXPECT_TRUE(samePixels(pngFileDecoded(*png), grey));
}

// A GIF (as the batch reads it), with or without a colour profile: a palette PNG whose palette and
// transparency come after the colour-space chunks, as readers need them, with the GIF's pixels.
TEST(PngFileEncoder, APictureOfFewColoursGetsAPaletteAfterItsColourChunks)
{
    core::ensureMagickInitialized();
    Magick::Image source = pngFileMagickOf(encoded(fewColoursImage(160, 120, 50, false), "png"), ".png");
    Magick::Blob blob;
    source.write(&blob, "GIF");
    // The bytes are copied out of the blob, and both passes and the final comparison use this one
    // GIF.
    const QByteArray gif(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    for (const bool profile : { false, true }) {
        SCOPED_TRACE(profile ? "with a profile" : "without a profile");
        // The picture is read anew in each pass because applying the metadata changes it in place.
        Magick::Image picture = pngFileMagickOf(gif, ".gif");
        if (profile) {
            core::PictureMetadata metadata;
            metadata.Icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
            metadata.applyTo(picture);
        }
        const std::optional<QByteArray> png = ImageFileEncoder::encode(picture, ".png");
        ASSERT_TRUE(png);
        EXPECT_EQ(int(png->at(25)), 3);
        EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
        const QList<QByteArray> types = pngFileChunkTypes(*png);
        // A missing chunk has index -1. Once the colour-space chunk is known to be there, the two
        // comparisons also prove that PLTE and IDAT exist, as each must lie after an index of 0 or
        // more.
        const qsizetype colourSpace = types.indexOf(profile ? "iCCP" : "sRGB");
        ASSERT_GE(colourSpace, 0);
        EXPECT_LT(colourSpace, types.indexOf("PLTE"));
        EXPECT_LT(types.indexOf("PLTE"), types.indexOf("IDAT"));
        const QImage decoded = pngFileDecoded(*png);
        ASSERT_FALSE(decoded.isNull());
        // The expected pixels come from Qt's own reading of the GIF. They are the same in both
        // passes, because attaching a profile labels the pixel values and must not convert them.
        QBuffer gifBuffer;
        gifBuffer.setData(gif);
        gifBuffer.open(QIODevice::ReadOnly);
        EXPECT_TRUE(samePixels(decoded, QImageReader(&gifBuffer, "gif").read()));
    }
}

// A profile put into a palette file afterwards (as after the lossless recompression) goes before
// the palette, where readers take it.
TEST(PngFileEncoder, AProfileAttachedToAPaletteFileGoesBeforeThePalette)
{
    const QImage picture = fewColoursImage(90, 60, 30, false);
    // The indexed format makes Qt write a palette file, which the next line confirms; without a
    // PLTE chunk the order would mean nothing.
    const QByteArray palette = encoded(picture.convertToFormat(QImage::Format_Indexed8), "png");
    ASSERT_EQ(int(palette.at(25)), 3);
    core::PictureMetadata metadata;
    metadata.Icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    const std::optional<QByteArray> png = core::PngMetadata::attach(palette, metadata);
    ASSERT_TRUE(png);
    const QList<QByteArray> types = pngFileChunkTypes(*png);
    // Presence is asserted first, since the index -1 of a missing iCCP would pass as lying before
    // the palette.
    ASSERT_TRUE(types.contains("iCCP"));
    EXPECT_LT(types.indexOf("iCCP"), types.indexOf("PLTE"));
    // Inserting a chunk must leave the rest of the file intact, so the whole file is read back,
    // and Qt must find the profile at its new place.
    EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
    EXPECT_EQ(pngFileDecoded(*png).colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
}

TEST(PngFileEncoder, ACmykPictureIsWrittenAsRgb)
{
    core::ensureMagickInitialized();
    Magick::Image cmyk = pngFileMagickOf(encoded(gradientImage(32, 24), "png"), ".png");
    // This converts the pixels to CMYK. PNG has no such colour type, so the encoder has to convert
    // them back, and colour type 2 shows that it wrote RGB.
    cmyk.colorSpace(Magick::CMYKColorspace);
    const std::optional<QByteArray> png = ImageFileEncoder::encode(cmyk, ".png");
    ASSERT_TRUE(png);
    EXPECT_EQ(int(png->at(25)), 2);
    const QImage decoded = pngFileDecoded(*png).convertToFormat(QImage::Format_RGB32);
    // The picture is generated a second time as the reference, which relies on the fixture giving
    // the same pixels for the same size.
    const QImage expected = gradientImage(32, 24);
    // The round trip through CMYK changes a value by a step at most.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            EXPECT_NEAR(qRed(decoded.pixel(x, y)), qRed(expected.pixel(x, y)), 1);
            EXPECT_NEAR(qBlue(decoded.pixel(x, y)), qBlue(expected.pixel(x, y)), 1);
        }
    }
}

} // namespace
} // namespace mervane::test
