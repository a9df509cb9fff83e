/*
 * Exercises the Base64 path from text to picture: the check that strips an image data URI prefix
 * and returns the payload or an empty string, the raw byte decoding, and the reading of the bytes
 * into a Magick::Image. The text rules sit in a table of named cases. The picture tests build
 * their input in memory, with Qt for PNG and with ImageMagick for the range of raster formats. The
 * refusal tests use well-formed Base64 as well as broken text, so that both the decoding and the
 * image reading have to say no.
 */
#include "core/Imaging/Base64Decoder.h"

#include "core/Imaging/MagickSetup.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace mervane::core {
namespace {

// One row of the table: the text handed in and the payload expected back, where an empty
// expectation means the text is refused.
struct Base64Case
{
    const char* name;
    QString text;
    QString expected;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// Base64Case. A failing row is then reported by its name.
void PrintTo(const Base64Case& c, std::ostream* os)
{
    *os << c.name;
}

class IsBase64StringTest : public ::testing::TestWithParam<Base64Case>
{ };

TEST_P(IsBase64StringTest, GivesPayloadOrEmpty)
{
    // QString's comparison treats a null and an empty string as equal, so a row expecting
    // QString() accepts either.
    EXPECT_EQ(Base64Decoder::IsBase64String(GetParam().text), GetParam().expected);
}

// Symbols and padding must come in whole groups of four, and whitespace is kept in the result but
// not counted: "QUJD\r\nREVG\n" holds eight symbols and passes, "Words" holds five and fails.
// Padding may only complete the last group, so "QUJD====" fails although it is eight long.
// Prefixes are matched case-sensitively. JPEG followed by PNG is stripped down to "QUJD", while
// the opposite order leaves a prefix behind, whose ':' is no Base64 symbol.
INSTANTIATE_TEST_SUITE_P(Table, IsBase64StringTest,
    ::testing::Values(Base64Case { "null", QString(), QString() },
        Base64Case { "empty", QStringLiteral(""), QString() },
        Base64Case { "prefixAlone", QStringLiteral("data:image/png;base64,"), QString() },
        Base64Case { "webpPrefix", QStringLiteral("data:image/webp;base64,QUJD"), QStringLiteral("QUJD") },
        Base64Case { "jpegPrefix", QStringLiteral("data:image/jpeg;base64,QUJD"), QStringLiteral("QUJD") },
        Base64Case { "pngPrefix", QStringLiteral("data:image/png;base64,QUJDRA=="), QStringLiteral("QUJDRA==") },
        Base64Case { "gifPrefix", QStringLiteral("data:image/gif;base64,QUJD"), QStringLiteral("QUJD") },
        Base64Case { "upperCasePrefix", QStringLiteral("DATA:IMAGE/PNG;BASE64,QUJD"), QString() },
        Base64Case { "twoPrefixesInOrder", QStringLiteral("data:image/jpeg;base64,data:image/png;base64,QUJD"),
            QStringLiteral("QUJD") },
        Base64Case {
            "twoPrefixesOutOfOrder", QStringLiteral("data:image/png;base64,data:image/jpeg;base64,QUJD"), QString() },
        Base64Case { "otherDataUriType", QStringLiteral("data:image/bmp;base64,QUJD"), QString() },
        Base64Case { "svgDataUri", QStringLiteral("data:image/svg+xml;base64,QUJD"), QString() },
        Base64Case { "plain", QStringLiteral("QUJDREVG"), QStringLiteral("QUJDREVG") },
        Base64Case { "lineBreaksKept", QStringLiteral("QUJD\r\nREVG\n"), QStringLiteral("QUJD\r\nREVG\n") },
        Base64Case { "spacesAndTabsKept", QStringLiteral("QU JD\tRE VG"), QStringLiteral("QU JD\tRE VG") },
        Base64Case { "fourLetterWord", QStringLiteral("Word"), QStringLiteral("Word") },
        Base64Case { "fiveLetterWord", QStringLiteral("Words"), QString() },
        Base64Case { "invalidCharacter", QStringLiteral("QU*D"), QString() },
        Base64Case { "urlSafeAlphabet", QStringLiteral("QU-_"), QString() },
        Base64Case { "nonLatinCharacter", QStringLiteral("QUJ\u00e9"), QString() },
        Base64Case { "whitespaceOnly", QStringLiteral(" \r\n\t "), QString() },
        Base64Case { "onePadding", QStringLiteral("QUI="), QStringLiteral("QUI=") },
        Base64Case { "twoPaddings", QStringLiteral("QQ=="), QStringLiteral("QQ==") },
        Base64Case { "paddingShort", QStringLiteral("QQ="), QString() },
        Base64Case { "threePaddings", QStringLiteral("Q==="), QString() },
        Base64Case { "paddingInside", QStringLiteral("QQ=A"), QString() },
        Base64Case { "paddingGroupAlone", QStringLiteral("QUJD===="), QString() },
        Base64Case { "dataAfterPadding", QStringLiteral("QQ==QUJD"), QString() },
        Base64Case { "paddingThenWhitespace", QStringLiteral("QQ==\r\n"), QStringLiteral("QQ==\r\n") }));

// Five groups with whitespace between and inside the words give 4 * 3 + 1 = 13 bytes, since "IQ=="
// carries a single byte.
TEST(Base64DecoderTest, DecodesBytesAcrossWhitespace)
{
    bool ok = false;
    EXPECT_EQ(Base64Decoder::decodeBase64(u"SGVs bG8s\nIHdv cmxk IQ==", &ok), QByteArray("Hello, world!"));
    EXPECT_TRUE(ok);
    // Six symbols without padding are refused as a whole; the four bytes they could stand for are
    // not returned. The flag is still true from the call before, so the false below must have been
    // written by this call.
    EXPECT_EQ(Base64Decoder::decodeBase64(u"SGVsbA", &ok), QByteArray());
    EXPECT_FALSE(ok);
}

// Encodes the image as PNG in memory, without a file. A failed save is reported by the expectation
// but does not stop the caller, which then goes on with whatever bytes were written.
QString pngBase64(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return QString::fromLatin1(png.toBase64());
}

// One red corner on a blue picture of unequal sides shows up swapped channels, a mirrored picture
// and exchanged width and height.
TEST(Base64DecoderTest, ReadsPngPayload)
{
    QImage source(5, 3, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    source.setPixelColor(0, 0, QColor(255, 0, 0));

    const std::optional<Magick::Image> image = Base64Decoder::Base64ToMagickImage(pngBase64(source));
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->columns(), 5U);
    EXPECT_EQ(image->rows(), 3U);
    EXPECT_EQ(image->magick(), "PNG");
    // ColorRGB gives channels from 0 to 1, so a full 255 reads as 1.0.
    const Magick::ColorRGB corner = image->pixelColor(0, 0);
    EXPECT_DOUBLE_EQ(corner.red(), 1.0);
    EXPECT_DOUBLE_EQ(corner.blue(), 0.0);
    const Magick::ColorRGB other = image->pixelColor(4, 2);
    EXPECT_DOUBLE_EQ(other.blue(), 1.0);
}

// Chains the two steps as a user of pasted text would: the payload returned by the check goes
// unchanged into the image reader.
TEST(Base64DecoderTest, PrefixedTextRoundTrip)
{
    QImage source(2, 2, QImage::Format_ARGB32);
    source.fill(Qt::green);
    const QString payload = Base64Decoder::IsBase64String(QStringLiteral("data:image/png;base64,") + pngBase64(source));
    ASSERT_FALSE(payload.isEmpty());
    EXPECT_TRUE(Base64Decoder::Base64ToMagickImage(payload).has_value());
}

// The parameter is the ImageMagick format name the source picture is written in.
class Base64RasterFormatTest : public ::testing::TestWithParam<const char*>
{ };

TEST_P(Base64RasterFormatTest, ReadsEncodedImage)
{
    // Has to come before the first Magick object of this test is made.
    ensureMagickInitialized();
    Magick::Image source(Magick::Geometry(3, 2), Magick::Color("blue"));
    // The format set here decides what the write into the blob produces, as there is no file name
    // to take it from.
    source.magick(GetParam());
    Magick::Blob blob;
    source.write(&blob);
    const QByteArray bytes(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));

    const std::optional<Magick::Image> image
        = Base64Decoder::Base64ToMagickImage(QString::fromLatin1(bytes.toBase64()));
    ASSERT_TRUE(image.has_value());
    // Only the size is compared, because a lossy format such as JPEG need not give back the exact
    // colour.
    EXPECT_EQ(image->columns(), 3U);
    EXPECT_EQ(image->rows(), 2U);
}

// Each name needs its coder in the installed ImageMagick, for writing as well as reading; without
// it the write throws and that case fails.
INSTANTIATE_TEST_SUITE_P(Formats, Base64RasterFormatTest,
    ::testing::Values("PNG", "JPEG", "GIF", "WEBP", "BMP", "TIFF", "ICO", "CUR", "PPM", "PSD"));

TEST(Base64DecoderTest, RefusesWhatIsNoImage)
{
    // Valid Base64 whose bytes are no picture, so the refusal has to come from the image reader.
    // The null string and "QU*D" below fail earlier, as text.
    const QString notAnImage = QString::fromLatin1(QByteArray("just some text, not a picture").toBase64());
    EXPECT_FALSE(Base64Decoder::Base64ToMagickImage(notAnImage).has_value());
    EXPECT_FALSE(Base64Decoder::Base64ToMagickImage(QString()).has_value());
    EXPECT_FALSE(Base64Decoder::Base64ToMagickImage(QStringLiteral("QU*D")).has_value());

    QImage source(64, 64, QImage::Format_RGB32);
    source.fill(Qt::blue);
    const QByteArray png = QByteArray::fromBase64(pngBase64(source).toLatin1());
    // The first half still starts with the PNG signature, so the format is recognised and the
    // missing rest must lead to the refusal, not to a partly filled picture.
    const QByteArray truncated = png.left(png.size() / 2);
    EXPECT_FALSE(Base64Decoder::Base64ToMagickImage(QString::fromLatin1(truncated.toBase64())).has_value());
}

// Both documents are intact and correctly encoded, so they are turned down for their format alone.
TEST(Base64DecoderTest, RefusesScriptAndVectorFormats)
{
    const QByteArray svg
        = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
    const QByteArray mvg = "viewbox 0 0 4 4\nfill red\nrectangle 0 0 4 4\n";
    EXPECT_FALSE(Base64Decoder::Base64ToMagickImage(QString::fromLatin1(svg.toBase64())).has_value());
    EXPECT_FALSE(Base64Decoder::Base64ToMagickImage(QString::fromLatin1(mvg.toBase64())).has_value());
}

} // namespace
} // namespace mervane::core
