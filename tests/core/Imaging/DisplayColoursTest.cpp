// Colours shown as the file means them: pictures whose files carry a colour profile come out of the
// decoders (full picture, display copy, thumbnails, every route) in sRGB; sRGB and untagged pictures
// keep their numbers.
#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/GetThumbnails.h"
#include "core/Imaging/MagickSafety.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "tests/core/Imaging/ColourFixtures.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <Magick++.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace mervane;
using core::DisplayColours;
using test::ColourFixtures;

namespace {

// (113, 199, 48) of each space in sRGB, worked out from the spaces' primaries, white points and tone
// curves (Bradford adaptation for ProPhoto's D50 white), clipped to sRGB's gamut.
constexpr QRgb AdobeGreenShown = 0xff08c805; // (8, 200, 5)
// Blue falls slightly below zero here, about -0.016 in linear light, and is clipped to 0.
constexpr QRgb DisplayP3GreenShown = 0xff4dca00; // (77, 202, 0)
constexpr QRgb ProPhotoGreenShown = 0xff00df00; // (0, 223, 0)
// The CMYK fixture's half and full black ink, Lab(70.1, 29.9, 0) and Lab(40, 60, 0), in sRGB; its paper
// is white. Without the profile they would show grey and black.
constexpr QRgb HalfInkShown = 0xffde97ad; // (222, 151, 173)
constexpr QRgb FullInkShown = 0xffb01d61; // (176, 29, 97)

// One pixel stands for the whole picture where it has a single colour; 64 by 48 gives the pixel
// (32, 24). The image must not be null, so tests that may get a null one check that first.
QRgb centre(const QImage& image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

class DisplayColoursTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of this suite. The DisplayColoursRules tests below use
    // plain TEST and do not go through it.
    static void SetUpTestSuite() { core::configureImageMagickLimits(); }

    // The default viewer asks for nothing special; tests of the display copy pass one with a
    // screen size and a callback.
    core::ImageModelPtr decode(const QString& path, const core::ViewerDecode& viewer = {}) const
    {
        return core::GetImageModel::getImageModel(QFileInfo(path), std::nullopt, core::ImageTrust::Trusted, viewer);
    }
    static QImage thumb(const QString& path) { return core::GetThumbnails::getThumb(QFileInfo(path), 24); }

    // Writes the picture with Qt, which stores the image's colour space in the file, and returns
    // the path. Throws when the write fails, so a format that cannot be written is reported as
    // such and not as a wrong colour. A second call with the same name replaces the file.
    QString qtFile(const QString& name, const QImage& image, const char* format) const
    {
        const QString path = folder.filePath(name);
        QImageWriter writer(path, format);
        // Keeps the loss of JPEG small enough for the tolerances of a few levels used in the
        // tests.
        writer.setQuality(100);
        if (!writer.write(image))
            throw std::runtime_error("write failed: " + writer.errorString().toStdString());
        return path;
    }

    // Like qtFile, but into memory and without a check of its own: a write that yields nothing
    // returns empty bytes, which withJpegProfile rejects because the JPEG start is missing.
    static QByteArray qtBytes(const QImage& image, const char* format)
    {
        QByteArray bytes;
        // The buffer writes straight into `bytes`, which therefore has to outlive it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(100);
        writer.write(image);
        return bytes;
    }

    // Declared before `fixtures`, which is built from it: members are constructed in the order of
    // their declaration.
    test::TempFolder folder;
    test::ImageFixtures fixtures { folder };
};

} // namespace

// Ignoring the profile cannot pass in these rows: the stored red of 113 lies 105 levels from the
// Adobe RGB result, 36 from Display P3 and 113 from ProPhoto, against a tolerance of 3.
TEST_F(DisplayColoursTest, TaggedPicturesAndTheirThumbnailsShowInSrgb)
{
    struct Row
    {
        QColorSpace::NamedColorSpace space;
        const char* format;
        QRgb shown;
    };
    const Row rows[] = {
        { QColorSpace::AdobeRgb, "png", AdobeGreenShown },
        { QColorSpace::AdobeRgb, "jpeg", AdobeGreenShown },
        { QColorSpace::AdobeRgb, "webp", AdobeGreenShown },
        { QColorSpace::AdobeRgb, "tiff", AdobeGreenShown },
        { QColorSpace::DisplayP3, "png", DisplayP3GreenShown },
        { QColorSpace::DisplayP3, "jpeg", DisplayP3GreenShown },
        { QColorSpace::ProPhotoRgb, "png", ProPhotoGreenShown },
        { QColorSpace::ProPhotoRgb, "jpeg", ProPhotoGreenShown },
    };
    for (const Row& row : rows) {
        const QColorSpace space(row.space);
        // Serves as trace text and as file name; space and format together differ in each row, so
        // no row reads the file of another.
        const QString what = space.description() + QLatin1Char(' ') + QLatin1String(row.format);
        SCOPED_TRACE(what.toStdString());
        const QString path = qtFile(what + QLatin1Char('.') + QLatin1String(row.format),
            ColourFixtures::storedGreen({ 64, 48 }, space), row.format);
        const core::ImageModelPtr model = decode(path);
        // A failed ASSERT ends the whole test, so the remaining rows do not run; the EXPECT checks
        // let them go on.
        ASSERT_EQ(model->Type, core::ImageType::Bitmap);
        EXPECT_TRUE(ColourFixtures::near(centre(model->Image), row.shown, 3))
            << ColourFixtures::text(centre(model->Image)) << " instead of " << ColourFixtures::text(row.shown);
        // Marked as what it now is, so that a writer of these pixels writes sRGB.
        EXPECT_EQ(model->Image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        const QImage small = thumb(path);
        ASSERT_FALSE(small.isNull());
        EXPECT_TRUE(ColourFixtures::near(centre(small), row.shown, 3))
            << "thumbnail " << ColourFixtures::text(centre(small));
    }
}

// PNG is lossless, so its rows demand the exact numbers: even a rounding error of one level from a
// needless conversion would fail. The JPEG rows allow 2 levels for the coding loss.
TEST_F(DisplayColoursTest, SrgbAndUntaggedPicturesKeepTheirNumbers)
{
    struct Row
    {
        const char* name;
        QColorSpace space;
        const char* format;
        int tolerance;
    };
    const Row rows[] = {
        { "untagged.png", QColorSpace(), "png", 0 },
        { "srgb.png", QColorSpace(QColorSpace::SRgb), "png", 0 },
        { "srgb.jpg", QColorSpace(QColorSpace::SRgb), "jpeg", 2 },
        { "untagged.jpg", QColorSpace(), "jpeg", 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = qtFile(row.name, ColourFixtures::storedGreen({ 64, 48 }, row.space), row.format);
        const QRgb shown = centre(decode(path)->Image);
        EXPECT_TRUE(ColourFixtures::near(shown, ColourFixtures::StoredGreen, row.tolerance))
            << ColourFixtures::text(shown);
        // One level more than for the picture, as room for rounding when the thumbnail is scaled.
        EXPECT_TRUE(ColourFixtures::near(centre(thumb(path)), ColourFixtures::StoredGreen, row.tolerance + 1));
    }
}

// Covers four cases, each format with and without the full picture kept, since the copy may be
// made in different ways and has to be converted in each of them.
TEST_F(DisplayColoursTest, DisplayCopiesShowInSrgb)
{
    // JPEG's reduced decode straight to the copy, and the copy scaled from a decoded picture.
    for (const char* format : { "jpeg", "png" }) {
        for (const bool keepFull : { false, true }) {
            SCOPED_TRACE(std::string(format) + (keepFull ? ", full picture kept" : ", copy alone"));
            const QString path = qtFile(QStringLiteral("large.") + QLatin1String(format),
                ColourFixtures::storedGreen({ 1600, 1200 }, QColorSpace(QColorSpace::AdobeRgb)), format);
            core::ViewerDecode viewer;
            // The picture of 1600 by 1200 is four times this size in both directions, so a reduced
            // copy is worth making.
            viewer.Screen = QSizeF(400, 300);
            // The test ignores the number passed in and gives a fixed answer, which makes the
            // outcome independent of the machine.
            viewer.KeepFullResolution = [keepFull](qint64) { return keepFull; };
            const core::ImageModelPtr model = decode(path, viewer);
            ASSERT_FALSE(model->DisplayCopy.isNull());
            EXPECT_TRUE(ColourFixtures::near(centre(model->DisplayCopy), AdobeGreenShown, 3))
                << ColourFixtures::text(centre(model->DisplayCopy));
            // The full picture must be missing exactly when the callback refused it; a converted
            // copy beside an unwanted full picture would still fail.
            EXPECT_EQ(model->Image.isNull(), !keepFull);
            if (keepFull) {
                EXPECT_TRUE(ColourFixtures::near(centre(model->Image), AdobeGreenShown, 3));
            }
        }
    }
}

// The tolerance is 4 here instead of 3, because the colours are interpolated between the 17 grid
// points of the fixture's tables.
TEST_F(DisplayColoursTest, ProfilesOfLookupTablesGoThroughLcms)
{
    const QByteArray profile = ColourFixtures::tableRgbProfile(QColorSpace(QColorSpace::AdobeRgb));
    // The fixture is one that Qt itself cannot read.
    ASSERT_FALSE(QColorSpace::fromIccProfile(profile).isValid());
    // The green picture is written untagged, so the inserted profile is the only one in the file.
    const QByteArray jpeg = ColourFixtures::withJpegProfile(
        qtBytes(ColourFixtures::storedGreen({ 64, 48 }, QColorSpace()), "jpeg"), profile);
    const QString upright = folder.write(QStringLiteral("tables.jpg"), jpeg);
    // Turned by its EXIF orientation, the picture takes ImageMagick's route.
    const QString turned = folder.write(QStringLiteral("tables-turned.jpg"), jpeg);
    // Orientation 6 asks for a quarter turn clockwise. The picture has one colour throughout, so
    // the centre is expected to be the same as for the upright file.
    test::ImageFixtures::setOrientation(turned, 6);
    for (const QString& path : { upright, turned }) {
        SCOPED_TRACE(path.toStdString());
        const core::ImageModelPtr model = decode(path);
        ASSERT_EQ(model->Type, core::ImageType::Bitmap);
        EXPECT_TRUE(ColourFixtures::near(centre(model->Image), AdobeGreenShown, 4))
            << ColourFixtures::text(centre(model->Image));
        EXPECT_TRUE(ColourFixtures::near(centre(thumb(path)), AdobeGreenShown, 4))
            << "thumbnail " << ColourFixtures::text(centre(thumb(path)));
    }
}

// Sends the same three bands through the plain decode, the thumbnail, the display copy and the
// turned picture. Checking all three inks shows that the profile was applied: inverted ink values
// would swap paper and full ink, and a missing profile would give greys.
TEST_F(DisplayColoursTest, CmykPicturesShowThroughTheirProfile)
{
    const QByteArray profile = ColourFixtures::cmykProfile();
    const QString small = folder.write(QStringLiteral("cmyk.jpg"), ColourFixtures::cmykJpeg({ 60, 40 }, profile));
    const QString large
        = folder.write(QStringLiteral("cmyk-large.jpg"), ColourFixtures::cmykJpeg({ 1500, 1200 }, profile));
    const QString turned
        = folder.write(QStringLiteral("cmyk-turned.jpg"), ColourFixtures::cmykJpeg({ 60, 40 }, profile));
    test::ImageFixtures::setOrientation(turned, 6);

    // The middle of each band; `across`: the bands run from left to right (else from top to bottom).
    const auto expectBands = [](const QImage& image, bool across, const char* what) {
        // A failed ASSERT leaves only this lambda, so the later calls still check their pictures;
        // `what` tells them apart in the messages.
        ASSERT_FALSE(image.isNull()) << what;
        // The middle of band i lies at (2i + 1) / 6 of the length: for 60 pixels at 10, 30 and 50,
        // each 10 pixels away from the nearest edge of its band, where neighbouring colours could
        // mix.
        const auto band = [&](int i) {
            return across ? QPoint(image.width() * (2 * i + 1) / 6, image.height() / 2)
                          : QPoint(image.width() / 2, image.height() * (2 * i + 1) / 6);
        };
        // The rendering the profile asks for may move dark colours a few levels from the colorimetric
        // values.
        EXPECT_TRUE(ColourFixtures::near(image.pixel(band(0)), 0xffffffff, 3))
            << what << ": paper " << ColourFixtures::text(image.pixel(band(0)));
        // The wider tolerance of 7 still tells the ink from an unprofiled grey near 128, whose red
        // would be about 94 levels off.
        EXPECT_TRUE(ColourFixtures::near(image.pixel(band(1)), HalfInkShown, 7))
            << what << ": half ink " << ColourFixtures::text(image.pixel(band(1)));
        EXPECT_TRUE(ColourFixtures::near(image.pixel(band(2)), FullInkShown, 7))
            << what << ": full ink " << ColourFixtures::text(image.pixel(band(2)));
    };
    expectBands(decode(small)->Image, true, "picture");
    expectBands(thumb(small), true, "thumbnail");
    // The full picture is refused, so the display copy is what this decode has to deliver.
    core::ViewerDecode viewer;
    viewer.Screen = QSizeF(400, 300);
    viewer.KeepFullResolution = [](qint64) { return false; };
    expectBands(decode(large, viewer)->DisplayCopy, true, "display copy");
    // Turned a quarter clockwise: the bands run from top to bottom.
    expectBands(decode(turned)->Image, false, "through ImageMagick");
}

TEST_F(DisplayColoursTest, JpegXlPicturesShowInSrgb)
{
    // The picture itself is untagged and the profile goes to the encoder separately, so the stored
    // numbers are read as Adobe RGB without having been converted to it.
    const QByteArray adobe = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    for (const bool lossless : { true, false }) {
        SCOPED_TRACE(lossless ? "lossless, in the file's colours" : "lossy, in the format's own colours");
        // The flag in the name gives the two variants separate files.
        const QString path = folder.write(QStringLiteral("adobe%1.jxl").arg(lossless),
            ColourFixtures::jxlWithProfile(ColourFixtures::storedGreen({ 64, 48 }, QColorSpace()), adobe, lossless));
        const core::ImageModelPtr model = decode(path);
        ASSERT_EQ(model->Type, core::ImageType::Bitmap);
        EXPECT_TRUE(ColourFixtures::near(centre(model->Image), AdobeGreenShown, 4))
            << ColourFixtures::text(centre(model->Image));
        EXPECT_TRUE(ColourFixtures::near(centre(thumb(path)), AdobeGreenShown, 4));
    }
}

TEST_F(DisplayColoursTest, FormatsImageMagickReadsShowInSrgb)
{
    // ImageMagick has to be set up before the first Magick++ object is made.
    core::ensureMagickInitialized();
    // This format lies in memory as R, G, B, A on every platform, which is what the "RGBA" map
    // below expects; Format_RGB32 has another byte order. With 4 bytes per pixel the rows have no
    // padding either.
    const QImage stored
        = ColourFixtures::storedGreen({ 64, 48 }, QColorSpace()).convertToFormat(QImage::Format_RGBA8888);
    Magick::Image image(64, 48, "RGBA", Magick::CharPixel, stored.constBits());
    const QByteArray adobe = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    // The picture has no profile yet, so this attaches one and leaves the pixels at (113, 199,
    // 48).
    image.profile("ICC", Magick::Blob(adobe.constData(), std::size_t(adobe.size())));
    const QString path = folder.filePath(QStringLiteral("adobe.psd"));
    // The prefix sets the format explicitly, so it does not depend on the file name.
    image.write("PSD:" + path.toStdString());
    const core::ImageModelPtr model = decode(path);
    ASSERT_EQ(model->Type, core::ImageType::Bitmap);
    EXPECT_TRUE(ColourFixtures::near(centre(model->Image), AdobeGreenShown, 3))
        << ColourFixtures::text(centre(model->Image));
    EXPECT_TRUE(ColourFixtures::near(centre(thumb(path)), AdobeGreenShown, 3));
}

TEST_F(DisplayColoursTest, SavesWriteWhatTheyShow)
{
    // A save from the file keeps the file's numbers and its profile; a save of the pixels on show
    // (edited pictures) writes them as sRGB. Either way the result shows as the source did.
    const QString source = qtFile(QStringLiteral("adobe.jpg"),
        ColourFixtures::storedGreen({ 64, 48 }, QColorSpace(QColorSpace::AdobeRgb)), "jpeg");
    core::SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = folder.filePath(QStringLiteral("converted.png"));
    request.Extension = QStringLiteral(".png");
    ASSERT_TRUE(core::SaveImageFileHelper::SaveImage(request));
    // Read with Qt directly, since decode() would convert to sRGB and hide which numbers and which
    // profile the file holds.
    QImageReader asStored(*request.DestinationPath);
    const QImage written = asStored.read();
    EXPECT_EQ(written.colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    EXPECT_TRUE(ColourFixtures::near(centre(written), ColourFixtures::StoredGreen, 2))
        << ColourFixtures::text(centre(written));
    // The same file through the decoder: stored numbers and profile together must give the colour
    // that the source shows.
    EXPECT_TRUE(ColourFixtures::near(centre(decode(*request.DestinationPath)->Image), AdobeGreenShown, 3));

    // These pixels are already converted and marked sRGB. If they were written with the Adobe RGB
    // profile, decoding would convert them a second time and move them away from (8, 200, 5).
    const std::optional<QByteArray> edited = core::ImageFileEncoder::encode(decode(source)->Image, ".png");
    ASSERT_TRUE(edited);
    const QString fromScreen = folder.write(QStringLiteral("edited.png"), *edited);
    EXPECT_TRUE(ColourFixtures::near(centre(decode(fromScreen)->Image), AdobeGreenShown, 3))
        << ColourFixtures::text(centre(decode(fromScreen)->Image));
}

TEST(DisplayColoursRules, SrgbIsKnownInEveryForm)
{
    // sRGB's tone curve as a table of 1024 steps, as many profiles write it.
    QList<uint16_t> table;
    // Dividing by 1023 makes the last entry exactly 1.0, so 65535. Entries 0 to 41 fall in the
    // straight part of the curve (41 gives 203), the rest in the power part.
    for (int i = 0; i < 1024; ++i) {
        const double v = i / 1023.0;
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        table.append(uint16_t(std::lround(linear * 65535)));
    }
    struct Row
    {
        const char* name;
        QColorSpace space;
        bool srgb;
    };
    // The rows that must fail separate the two conditions: gamma 1.8 and linear have the right
    // primaries with a wrong curve, Adobe RGB has other primaries. An invalid space also counts as
    // not sRGB, so false alone does not mean that there is a profile to convert from.
    const Row rows[] = {
        { "sRGB", QColorSpace(QColorSpace::SRgb), true },
        { "sRGB from its profile", QColorSpace::fromIccProfile(QColorSpace(QColorSpace::SRgb).iccProfile()), true },
        { "sRGB with a table for its curve", QColorSpace(QColorSpace::Primaries::SRgb, table), true },
        // What many programs write into sRGB pictures (PNG's gAMA chunk of 1/2.2).
        { "sRGB primaries, gamma 2.2", QColorSpace(QColorSpace::Primaries::SRgb, 2.2f), true },
        { "sRGB primaries, gamma 1.8", QColorSpace(QColorSpace::Primaries::SRgb, 1.8f), false },
        { "Adobe RGB", QColorSpace(QColorSpace::AdobeRgb), false },
        { "linear sRGB", QColorSpace(QColorSpace::SRgbLinear), false },
        { "none", QColorSpace(), false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(DisplayColours::isSrgb(row.space), row.srgb) << row.name;
}

TEST(DisplayColoursRules, ConvertsInPlaceKeepingAlphaAndLeavesGrey)
{
    // Not premultiplied, so the colour is stored in full beside the alpha; premultiplied, 113 at
    // alpha 128 would be held as about 57.
    QImage translucent(4, 4, QImage::Format_ARGB32);
    translucent.fill(qRgba(113, 199, 48, 128));
    DisplayColours::toSrgb(translucent, ColourFixtures::tableRgbProfile(QColorSpace(QColorSpace::AdobeRgb)));
    // near() leaves alpha out, so it gets its own exact check.
    EXPECT_EQ(qAlpha(translucent.pixel(1, 1)), 128);
    EXPECT_TRUE(ColourFixtures::near(translucent.pixel(1, 1) | 0xff000000u, AdobeGreenShown, 4))
        << ColourFixtures::text(translucent.pixel(1, 1));

    // With a single channel the result of an RGB conversion could not be stored, so the value must
    // stay at 100 although the profile is a valid one. qGray of three equal channels returns that
    // same value.
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(100);
    DisplayColours::toSrgb(grey, QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    EXPECT_EQ(qGray(grey.pixel(1, 1)), 100);

    // A CMYK profile says nothing about RGB pixels.
    QImage rgb = ColourFixtures::storedGreen({ 4, 4 }, QColorSpace());
    // Exact equality, alpha included: a profile for the wrong kind of pixels must leave the image
    // untouched, not merely close.
    DisplayColours::toSrgb(rgb, ColourFixtures::cmykProfile());
    EXPECT_EQ(rgb.pixel(1, 1), ColourFixtures::StoredGreen);
}
